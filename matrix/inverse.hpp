// The inverse by adjugate: the determinant, the adjugate and the inverse, returned, never printed.
#pragma once

#include <optional>

#include "matrix/matrix.hpp"
#include "matrix/options.hpp"

namespace mat {

// x raised to the power k by repeated multiplication, each product stored as
// a float; 1 for k <= 0.
[[nodiscard]] float power(float x, int k) noexcept;

// Everything one inversion finds, so that showing it twice or in another
// form never computes it again.
struct Inverse {
    float determinant;
    Matrix adjugate;  // the signed minors, transposed
    Matrix inverse;   // each cell of the adjugate divided by the determinant
};

// The inverse of the order-n matrix m: the signed minors, transposed into the
// adjugate, each divided by the determinant and stored as a float. Nothing
// for a determinant equal to zero (and for an order below 1). Throws
// std::bad_alloc when the working memory cannot be had. The options choose
// the threads and a watcher of the progress, never the bits; the progress
// ends before this returns.
[[nodiscard]] std::optional<Inverse> inverse(const Matrix& m, int n, const Options& options = {});

}  // namespace mat
