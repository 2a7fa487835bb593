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

// The determinant and, when it is not zero, the adjugate and the inverse, all
// from one set of minor tables: the determinant has the same bits as
// determinant() gives, and the inverse those of inverse().
struct Solution {
    float determinant;
    std::optional<Inverse> inverse;  // nothing for a determinant equal to zero
};

// Throws std::bad_alloc when the working memory cannot be had. The options
// choose the threads and a watcher of the progress, never the bits; the
// progress ends before this returns.
[[nodiscard]] Solution solve(const Matrix& m, int n, const Options& options = {});

// The inverse of the order-n matrix m: the signed minors, transposed into the
// adjugate, each divided by the determinant and stored as a float. Nothing
// for a determinant equal to zero (and for an order below 1). Throws and
// reports progress as solve() does.
[[nodiscard]] std::optional<Inverse> inverse(const Matrix& m, int n, const Options& options = {});

}  // namespace mat
