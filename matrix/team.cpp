// A small team of threads that run the same job in phases.
#include "matrix/team.hpp"

#include <cerrno>
#include <system_error>

namespace mat {

Team::Team(unsigned wanted, unsigned startable) {
    if (wanted < 2) return;
    helpers_.reserve(wanted - 1);
    for (unsigned i = 1; i < wanted; ++i) {
        try {
            if (i > startable) throw std::system_error(EAGAIN, std::generic_category());
            helpers_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break;  // fewer hands: the phases are shared out among those there are
        }
    }
}

Team::~Team() {
    {
        const std::lock_guard lock{mutex_};
        ending_ = true;
    }
    wake_.notify_all();
    // The jthreads join as helpers_ goes.
}

void Team::serve() {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(bool)>* job = nullptr;
        {
            std::unique_lock lock{mutex_};
            wake_.wait(lock, [&] { return ending_ || phase_ != seen; });
            if (ending_) return;
            seen = phase_;
            job = job_;
        }
        (*job)(false);
        const std::lock_guard lock{mutex_};
        if (--busy_ == 0) done_.notify_one();
    }
}

void Team::run(const std::function<void(bool)>& job) {
    if (helpers_.empty()) {
        job(true);
        return;
    }
    {
        const std::lock_guard lock{mutex_};
        job_ = &job;
        busy_ = static_cast<unsigned>(helpers_.size());
        ++phase_;
    }
    wake_.notify_all();
    job(true);
    std::unique_lock lock{mutex_};
    done_.wait(lock, [this] { return busy_ == 0; });
}

}  // namespace mat
