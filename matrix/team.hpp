// Internal to matrix/ (not for use outside it): the threads that fill the
// tables of one computation together, one phase (one size of sets) at a time.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mat {

// The caller's thread and up to `wanted` - 1 helpers, which sleep between
// phases and are joined when the team ends, so that no thread outlives the
// computation. A helper that cannot be started (std::system_error, as under
// a process or pids limit) leaves its share to the members that did start:
// the work of a phase is taken piece by piece from a shared counter, so the
// members that exist always finish it.
class Team {
public:
    // startable: how many helpers may start before a start fails (for tests).
    Team(unsigned wanted, unsigned startable);
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    ~Team();

    // The threads that run each phase, the caller's included.
    [[nodiscard]] unsigned size() const noexcept {
        return static_cast<unsigned>(helpers_.size()) + 1;
    }

    // Runs job(leader) on every member, leader true on the caller's thread,
    // and returns when all have returned. The job must not throw.
    void run(const std::function<void(bool leader)>& job);

private:
    void serve();

    // A mutex and condition variables rather than atomic wait and notify or a
    // stop token's wake-up: the C++ library of the Windows build implements
    // those without a futex, and there a helper could sleep through a phase
    // and hang the caller.
    std::mutex mutex_;
    std::condition_variable wake_;  // a new phase, or the end of the team
    std::condition_variable done_;  // the last helper finished its share
    bool ending_ = false;
    const std::function<void(bool)>* job_ = nullptr;
    unsigned phase_ = 0;
    unsigned busy_ = 0;
    // Last, so the helpers are joined before anything they use goes away.
    std::vector<std::jthread> helpers_;
};

}  // namespace mat
