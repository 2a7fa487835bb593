// Allocation, copy and minor extraction of the square matrix store.
#include "matrix/matrix.hpp"

#include <algorithm>
#include <limits>
#include <new>

#include "matrix/memory.hpp"
#include "system/system.hpp"

namespace mat {
namespace {

// Matrices up to this order (1 MiB) are allocated without asking the system
// how much memory is left: the plain recursion of the tests allocates millions.
constexpr std::size_t kSmallStride = 512;

}  // namespace

Matrix allocMatrix(int n) {
    if (n < 0) return Matrix{};
    const auto stride = static_cast<std::size_t>(n) + 1;
    const bool small = stride <= kSmallStride;
    if (stride > std::numeric_limits<std::size_t>::max() / stride ||
        (!small && !affordableBytes(stride * stride, sizeof(float), sys::memoryBound()))) {
        throw std::bad_alloc{};
    }
    // for_overwrite: no zero-filling, so untouched pages of a large matrix stay unmapped.
    return Matrix{std::make_unique_for_overwrite<float[]>(stride * stride), stride};
}

void freeMatrix(Matrix& m) noexcept {
    m = Matrix{};
}

void copyMatrix(Matrix& dst, const Matrix& src, int n) noexcept {
    for (int i = 1; i <= n; ++i) {
        std::copy_n(&src(i, 1), n, &dst(i, 1));
    }
}

Matrix& cutMinor(Matrix& m, int n, int row, int col) noexcept {
    for (int c = 1; c <= n; ++c) {
        for (int k = row; k < n; ++k) m(k, c) = m(k + 1, c);
    }
    for (int r = 1; r <= n; ++r) {
        for (int k = col; k < n; ++k) m(r, k) = m(r, k + 1);
    }
    return m;
}

}  // namespace mat
