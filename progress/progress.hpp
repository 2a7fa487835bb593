// The watch over a long computation: the one interface both numeric cores report their share to.
//
// It sits below matrix/ and exact/, which know nothing of each other, and
// above nothing: whoever shows the share (the progress line of apps/common)
// implements it, and the cores are handed a pointer.
#pragma once

#include <algorithm>

namespace progress {

// Watches a long computation. Called only from the thread that asked for the
// computation, between pieces of work, so an implementation needs no locks.
class Progress {
public:
    // The share of the work done, from 0 to 1; called many times a second.
    virtual void advance(double share) noexcept = 0;
    // The computation has ended, or failed; nothing follows.
    virtual void finish() noexcept = 0;

protected:
    Progress() = default;
    Progress(const Progress&) = default;
    Progress& operator=(const Progress&) = default;
    ~Progress() = default;
};

// Tells a watcher, when there is one, the share of `total` done, and ends
// the watch however the computation ends: the engines' one way to report.
class Watch {
public:
    Watch(Progress* progress, double total) noexcept : progress_(progress), total_(total) {}
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch() {
        if (progress_ != nullptr) progress_->finish();
    }
    void reached(double done) noexcept {
        if (progress_ != nullptr && total_ > 0) progress_->advance(std::min(done / total_, 1.0));
    }
    void complete() noexcept {
        if (progress_ != nullptr) progress_->advance(1.0);
    }

private:
    Progress* progress_;
    double total_;
};

}  // namespace progress
