// Allocation of the expansion's tables.
#include "matrix/expansion.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <limits>
#include <new>

#include "matrix/memory.hpp"

namespace mat::expansion {
namespace {

// Asks for huge pages under a large table where the kernel gives them on
// request. The expansion reads a table of many megabytes at places far apart,
// and with small pages many of those reads miss the address translation
// cache; with 2 MiB pages an order-25 determinant ran 10 to 25% faster here.
// Only a hint: without it the results are the same.
void preferHugePages(float* table, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(table);
    const std::uintptr_t aligned = (start + kHuge - 1) & ~(kHuge - 1);
    if (bytes < 2 * kHuge) return;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): madvise takes the address as a pointer
    (void)madvise(reinterpret_cast<void*>(aligned), bytes - (aligned - start), MADV_HUGEPAGE);
#else
    (void)table;
    (void)bytes;
#endif
}

}  // namespace

std::unique_ptr<float[]> allocTable(int n, int alongside) {
    if (n < 0 || n > kMaxOrder || alongside < 1) throw std::bad_alloc{};
    // Where size_t has 32 bits it cannot even count the larger tables.
    if (Mask{1} << n > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc{};
    const auto count = static_cast<std::size_t>(Mask{1} << n);
    const auto bytes = affordableBytes(count, sizeof(float));
    if (!bytes || !affordableBytes(count, sizeof(float) * static_cast<std::size_t>(alongside))) {
        throw std::bad_alloc{};
    }
    auto table = std::make_unique_for_overwrite<float[]>(count);
    preferHugePages(table.get(), *bytes);
    return table;
}

}  // namespace mat::expansion
