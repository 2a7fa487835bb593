// The determinant by cofactor expansion along the first row.
#pragma once

#include "matrix/matrix.hpp"
#include "matrix/options.hpp"

namespace mat {

// The determinant of the order-n block of m, m unchanged. The expansion runs
// along the first row in ascending column order with alternating signs, and
// the running sum starts at +0.0 and is rounded after every term (addTerm).
// Order 1 gives the entry's own bits, orders below 1 give +0.0.
// Throws std::bad_alloc when the working memory cannot be had. The options
// choose the threads and a watcher of the progress, never the bits.
[[nodiscard]] float determinant(const Matrix& m, int n, const Options& options = {});

}  // namespace mat
