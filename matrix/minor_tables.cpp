// The plans that fill the sub-determinant tables of a matrix and of its minors.
#include "matrix/minor_tables.hpp"

#include <algorithm>
#include <limits>
#include <new>

#include "matrix/memory.hpp"
#include "system/system.hpp"

namespace mat {

using expansion::Mask;
using expansion::offsetOf;

template class MinorTables<addTerm>;

namespace tables {
namespace {

// Below this many terms a table is filled on one thread: starting and waking
// threads would cost more than they save (an order-16 determinant takes
// about half a million terms and well under a millisecond).
constexpr std::uint64_t kTermsForThreads = std::uint64_t{1} << 20;
// A size of fewer terms than this is not shared among the threads.
constexpr std::uint64_t kTermsToShare = std::uint64_t{1} << 15;
// Tables up to this many bytes in all (an order-19 inverse) are not checked
// against the memory left; their allocation alone may still fail.
constexpr std::size_t kSmallTables = std::size_t{4} << 20;

}  // namespace

void fillSingles(float* table, const Matrix& m, int row, int n) noexcept {
    // A single column's rank is the column itself.
    for (int c = 0; c < n; ++c) table[c] = m(row, c + 1);
}

expansion::Plan wholePlan(const Matrix& m, int n, float* whole) noexcept {
    expansion::Plan plan{.n = n, .first = 2, .last = n};
    for (int size = 2; size <= n; ++size) {
        const auto at = static_cast<std::size_t>(size);
        plan.row[at] = &m(n - size + 1, 1);
        plan.below[at] = whole + offsetOf(n, size - 1);
        plan.out[at] = whole + offsetOf(n, size);
    }
    return plan;
}

expansion::Plan cutPlan(const Matrix& m, int n, int i, float* whole, float* cut) noexcept {
    // Sizes from n-i+1 up reach past row i: their first row is row n-size.
    const int reaching = n - i + 1;
    if (reaching == 1) fillSingles(cut + offsetOf(n, 1), m, n - 1, n);
    expansion::Plan plan{.n = n, .first = reaching < 2 ? 2 : reaching, .last = n - 1};
    for (int size = plan.first; size <= plan.last; ++size) {
        const auto at = static_cast<std::size_t>(size);
        plan.row[at] = &m(n - size, 1);
        plan.below[at] = (size - 1 >= reaching ? cut : whole) + offsetOf(n, size - 1);
        plan.out[at] = cut + offsetOf(n, size);
    }
    return plan;
}

std::uint64_t termsOf(int n, bool minors) noexcept {
    const auto sizes = [n](int first, int last) {
        return expansion::termsOf(expansion::Plan{.n = n, .first = first, .last = last});
    };
    std::uint64_t terms = sizes(2, n);
    // The table without row i fills the sizes from n-i+1 (at least 2) to n-1.
    for (int i = 2; minors && i <= n; ++i) terms += sizes(std::max(2, n - i + 1), n - 1);
    return terms;
}

std::size_t boundFor(int n, int alongside) noexcept {
    if (n < 20 && (sizeof(float) << n) * static_cast<std::size_t>(alongside) <= kSmallTables) {
        return SIZE_MAX;
    }
    return sys::memoryBound();
}

std::unique_ptr<float[]> allocTable(int n, int alongside, std::size_t bound) {
    if (n < 0 || n > expansion::kMaxOrder || alongside < 1) throw std::bad_alloc{};
    // Where size_t has 32 bits it cannot even count the larger tables.
    if (Mask{1} << n > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc{};
    const auto count = static_cast<std::size_t>(Mask{1} << n);
    const auto bytes = affordableBytes(count, sizeof(float), bound);
    if (!bytes ||
        !affordableBytes(count, sizeof(float) * static_cast<std::size_t>(alongside), bound)) {
        throw std::bad_alloc{};
    }
    auto table = std::make_unique_for_overwrite<float[]>(count);
    sys::preferHugePages(table.get(), *bytes);
    return table;
}

Threads threadsFor(int n, const Options& options) noexcept {
    if (options.threads != 0) return {options.threads, 0};
    if (termsOf(std::min(n, 40), false) < kTermsForThreads) return {1, 0};
    return {sys::usableCpus(), kTermsToShare};
}

}  // namespace tables
}  // namespace mat
