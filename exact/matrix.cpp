// The exact matrix store, and the size check that keeps an absurd order from swapping.
#include "exact/matrix.hpp"

#include <limits>
#include <new>

namespace exact {
namespace {

// What one entry costs: the rational itself and the heap block that holds
// the limb of its denominator, with the allocator's own bookkeeping.
constexpr std::size_t kEntryBytes = sizeof(Rational) + 32;

// n, once its entries are known to fit within memoryBound; checked before
// any of them is made.
int checkedOrder(int n, std::size_t memoryBound) {
    const std::size_t bytes = matrixBytes(n);
    if (bytes == std::numeric_limits<std::size_t>::max() || bytes > memoryBound)
        throw std::bad_alloc{};
    return n;
}

}  // namespace

std::size_t matrixBytes(int n) noexcept {
    constexpr std::size_t kMost = std::numeric_limits<std::size_t>::max();
    const auto order = static_cast<std::size_t>(n < 1 ? 0 : n);
    if (order > 0 && order > kMost / order / kEntryBytes) return kMost;
    return order * order * kEntryBytes;
}

Matrix::Matrix(int n, std::size_t memoryBound) : cells_(checkedOrder(n, memoryBound), n) {}

}  // namespace exact
