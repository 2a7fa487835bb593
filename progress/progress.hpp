// The watch over a long computation: the one interface both numeric cores report their share to.
//
// It sits below matrix/ and exact/, which know nothing of each other, and
// above nothing: whoever shows the share (the progress line of apps/common)
// implements it, and the cores are handed a pointer.
#pragma once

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

}  // namespace progress
