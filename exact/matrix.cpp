// The exact matrix store, and the size check that keeps an absurd order from swapping.
#include "exact/matrix.hpp"

#include <algorithm>
#include <limits>
#include <new>

#include "matrix/system.hpp"

namespace exact {
namespace {

// What one entry costs: the rational itself and the heap block that holds
// the limb of its denominator, with the allocator's own bookkeeping.
constexpr std::size_t kEntryBytes = sizeof(Rational) + 32;

// Asking the system what memory is left reads several of its files, which
// costs more than a small matrix itself: the steps make minors by the dozen.
// A matrix of up to this many entries is allocated without asking.
constexpr std::size_t kUncheckedEntries = 1024;

}  // namespace

Matrix::Matrix(int n) : n_(n < 1 ? 0 : n) {
    const auto order = static_cast<std::size_t>(n_);
    if (order > 0 && order > std::numeric_limits<std::size_t>::max() / order)
        throw std::bad_alloc{};
    if (order * order > kUncheckedEntries && order * order > mat::sys::memoryBound() / kEntryBytes)
        throw std::bad_alloc{};
    cells_.resize(order * order);
}

std::size_t workingBytes(int n) noexcept {
    if (n < 1) return 0;
    const auto order = static_cast<std::size_t>(n);
    constexpr std::size_t kCellBytes = 256;  // the cell's rational and integer blocks
    constexpr std::size_t kLimbBytes = 8;
    // All of memory for an order whose bytes would not even fit in a size_t.
    constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
    const std::size_t cellBytes =
        kCellBytes + kLimbBytes * std::min<std::size_t>(order, kAll / kLimbBytes / 2);
    if (order > kAll / order / cellBytes) return kAll;
    return order * order * cellBytes;
}

}  // namespace exact
