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
            helpers_.emplace_back([this](const std::stop_token& stop) { serve(stop); });
        } catch (const std::system_error&) {
            break;  // fewer hands: the phases are shared out among those there are
        }
    }
}

Team::~Team() {
    for (auto& helper : helpers_) helper.request_stop();
    phase_.fetch_add(1, std::memory_order_release);
    phase_.notify_all();
    // The jthreads join here.
}

void Team::serve(const std::stop_token& stop) {
    unsigned seen = 0;
    for (;;) {
        phase_.wait(seen, std::memory_order_acquire);
        seen = phase_.load(std::memory_order_acquire);
        if (stop.stop_requested()) return;
        (*job_)(false);
        if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) busy_.notify_one();
    }
}

void Team::run(const std::function<void(bool)>& job) {
    if (helpers_.empty()) {
        job(true);
        return;
    }
    job_ = &job;
    busy_.store(static_cast<unsigned>(helpers_.size()), std::memory_order_relaxed);
    phase_.fetch_add(1, std::memory_order_release);
    phase_.notify_all();
    job(true);
    for (unsigned left = busy_.load(std::memory_order_acquire); left != 0;
         left = busy_.load(std::memory_order_acquire)) {
        busy_.wait(left, std::memory_order_acquire);
    }
}

}  // namespace mat
