// The matrix code's questions to a POSIX system: physical memory, CPU affinity, madvise.
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "matrix/system.hpp"

namespace mat::sys {

std::size_t memoryBound() noexcept {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::size_t>::max();
    const auto p = static_cast<std::size_t>(pages);
    const auto s = static_cast<std::size_t>(pageSize);
    if (p > std::numeric_limits<std::size_t>::max() / s) {
        return std::numeric_limits<std::size_t>::max();
    }
    return p * s;
}

unsigned usableCpus() noexcept {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1U;
}

// The expansion reads a table of many megabytes at places far apart, and with
// small pages many of those reads miss the address translation cache; with
// 2 MiB pages an order-25 determinant ran 10 to 25% faster here.
void preferHugePages(void* block, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = (start + kHuge - 1) & ~(kHuge - 1);
    if (bytes < 2 * kHuge) return;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): madvise takes the address as a pointer
    (void)madvise(reinterpret_cast<void*>(aligned), bytes - (aligned - start), MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace mat::sys
