// Small helpers for tests that build matrices and compare floats by their bits.
#pragma once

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

// The bit patterns of rows 1..n, for whole-matrix comparisons with readable failures.
[[nodiscard]] inline std::vector<std::vector<std::uint32_t>> bitRows(const mat::Matrix& m, int n) {
    std::vector<std::vector<std::uint32_t>> out(static_cast<std::size_t>(n < 0 ? 0 : n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) out[static_cast<std::size_t>(i - 1)].push_back(bits(m(i, j)));
    }
    return out;
}

}  // namespace testing_support
