// The inverse by adjugate, printed on the way as the inverse program shows it.
#pragma once

#include <cstdio>
#include <optional>

#include "matrix/matrix.hpp"
#include "matrix/options.hpp"

namespace mat {

// Set while the inverse is shown as fractions; the inverse then leaves the
// adjugate and its heading out. The inverse program's one process-wide flag.
extern bool fractionMode;

// x raised to the power k by repeated multiplication, each product stored as
// a float; 1 for k <= 0.
[[nodiscard]] float power(float x, int k) noexcept;

// The inverse of the order-n matrix m: the signed minors, transposed into the
// adjugate, each divided by the determinant and stored as a float. Writes to
// `out` on the way: unless fractionMode is set, the adjugate under its heading,
// then the heading of the inverse, which the caller prints next. For a
// determinant equal to zero it writes a message and returns no matrix.
// Throws std::bad_alloc when the working memory cannot be had. The options
// choose the threads and a watcher of the progress, never the bits; the
// progress ends before anything is written.
[[nodiscard]] std::optional<Matrix> inverse(const Matrix& m, int n, std::FILE* out = stdout,
                                            const Options& options = {});

}  // namespace mat
