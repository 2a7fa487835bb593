// How a determinant or an inverse is computed: its threads and who watches
// its progress. Nothing here changes a result by a single bit.
#pragma once

#include <limits>

#include "progress/progress.hpp"

namespace mat {

// The watch over a long computation, shared with the exact engine.
using Progress = progress::Progress;

struct Options {
    // 0: as many threads as the CPUs this process may run on, and only one
    // where the work is too small to pay for more. Any other count is used as
    // it stands, which the tests need to show that every count gives the
    // same bits.
    unsigned threads = 0;
    // Told how far the computation has come; nothing when null.
    Progress* progress = nullptr;
    // How many threads besides the caller's may start; the next start fails
    // as it does under a process limit (EAGAIN). For tests of that failure.
    unsigned startableHelpers = std::numeric_limits<unsigned>::max();
};

}  // namespace mat
