// Small helpers for tests that build matrices, cut minors and compare floats by their bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "matrix/matrix.hpp"
#include "tests/support/bits.hpp"

namespace testing_support {

// The matrix whose rows 1..n are the given rows.
[[nodiscard]] inline mat::Matrix matrixOf(const std::vector<std::vector<float>>& rows) {
    const int n = static_cast<int>(rows.size());
    mat::Matrix m = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            m(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
    return m;
}

// Copies entries [1..n][1..n] of src into dst as bit patterns.
inline void copyMatrix(mat::Matrix& dst, const mat::Matrix& src, int n) noexcept {
    for (int i = 1; i <= n; ++i) std::copy_n(&src(i, 1), n, &dst(i, 1));
}

// Deletes row `row` and column `col` from the order-n block of m in place;
// afterwards the top-left block of order n-1 is the minor of that entry.
inline mat::Matrix& cutMinor(mat::Matrix& m, int n, int row, int col) noexcept {
    for (int c = 1; c <= n; ++c) {
        for (int k = row; k < n; ++k) m(k, c) = m(k + 1, c);
    }
    for (int r = 1; r <= n; ++r) {
        for (int k = col; k < n; ++k) m(r, k) = m(r, k + 1);
    }
    return m;
}

// The bit patterns of rows 1..n, for whole-matrix comparisons with readable failures.
[[nodiscard]] inline std::vector<std::vector<std::uint32_t>> bitRows(const mat::Matrix& m, int n) {
    std::vector<std::vector<std::uint32_t>> out(static_cast<std::size_t>(n < 0 ? 0 : n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) out[static_cast<std::size_t>(i - 1)].push_back(bits(m(i, j)));
    }
    return out;
}

}  // namespace testing_support
