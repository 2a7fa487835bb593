// Allocation and release of the square matrix store.
#include "matrix/matrix.hpp"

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

}  // namespace mat
