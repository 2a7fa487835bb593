// The recursive determinant and the inverse built on it, step by step.
#include "tests/support/reference.hpp"

#include <utility>

#include "matrix/inverse.hpp"
#include "tests/support/matrices.hpp"

namespace reference {

float determinant(const mat::Matrix& m, int n, Step step) {
    mat::Matrix scratch = mat::allocMatrix(n);
    float sum = +0.0f;
    if (n >= 2) {
        for (int i = 1; i <= n; ++i) {
            // Copied afresh for each column because cutMinor shifts entries in place.
            testing_support::copyMatrix(scratch, m, n);
            testing_support::cutMinor(scratch, n, 1, i);
            // Odd columns add and even ones subtract: order 2 gives m(1,1)*m(2,2), then minus
            // m(1,2)*m(2,1).
            sum = step(sum, determinant(scratch, n - 1, step), m(1, i), i % 2 == 0);
        }
    }
    // Taken directly, not through step, so the entry keeps its exact bits; adding -0 to +0 would
    // lose the sign.
    if (n == 1) sum = m(1, 1);
    return sum;
}

std::optional<mat::Matrix> inverse(const mat::Matrix& m, int n) {
    const float d = determinant(m, n);
    if (d == 0.0f) return std::nullopt;
    mat::Matrix r = mat::allocMatrix(n);
    mat::Matrix scratch = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            testing_support::copyMatrix(scratch, m, n);
            testing_support::cutMinor(scratch, n, i, j);
            // The empty minor of an order-1 matrix is 1, whereas determinant() returns +0 for
            // order 0.
            const float minor = n == 1 ? 1.0f : determinant(scratch, n - 1);
            r(i, j) = mat::power(-1.0f, i + j) * minor;
        }
    }
    // Transposes the cofactors into the adjugate; j starts past i so that each pair is swapped
    // once.
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) std::swap(r(i, j), r(j, i));
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) r(i, j) = r(i, j) / d;
    }
    return r;
}

}  // namespace reference
