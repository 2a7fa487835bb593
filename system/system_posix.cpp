// The programs' questions to the operating system, answered on Linux and
// other POSIX systems. Every source that is missing simply does not limit.
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "system/memory_bound.hpp"
#include "system/system.hpp"

namespace sys {
namespace {

// A small text file of the kernel's, or an empty text when it cannot be read.
// Read with plain read(2): a file stream would build the C++ locale with all
// its facets first, which costs a short run of the programs more than the
// reading does.
std::string readText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::size_t physicalMemory() noexcept {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return SIZE_MAX;
    const auto p = static_cast<std::size_t>(pages);
    const auto s = static_cast<std::size_t>(pageSize);
    return p > SIZE_MAX / s ? SIZE_MAX : p * s;
}

std::size_t softLimit(int resource) noexcept {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return limit.rlim_cur > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace

std::size_t memoryBound() noexcept {
    try {
        const std::string meminfo = readText("/proc/meminfo");
        const std::string status = readText("/proc/self/status");
        std::string limit, usage;
        if (const auto files = cgroupFiles(readText("/proc/self/cgroup"))) {
            limit = readText(files->limit);
            usage = readText(files->usage);
        }
        return leastBound({.physical = physicalMemory(),
                           .meminfo = meminfo,
                           .cgroupLimit = limit,
                           .cgroupUsage = usage,
                           .status = status,
                           .addressLimit = softLimit(RLIMIT_AS),
                           .dataLimit = softLimit(RLIMIT_DATA)});
    } catch (...) {
        // Too little memory even to read the texts: the physical bound alone,
        // and the allocation itself will tell.
        return physicalMemory();
    }
}

unsigned usableCpus() noexcept {
#ifdef CPU_COUNT
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

// The expansion reads a table of many megabytes at places far apart, and with
// small pages many of those reads miss the address translation cache; 2 MiB
// pages cover the table with far fewer entries.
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

}  // namespace sys
