// Physical-memory bound for the large allocations of the matrix code.
#include "memory.hpp"

#include <unistd.h>

#include <limits>

namespace mat {
namespace {

std::size_t physicalMemory() noexcept {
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

}  // namespace

std::optional<std::size_t> affordableBytes(std::size_t count, std::size_t size) noexcept {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return std::nullopt;
    const std::size_t bytes = count * size;
    // Asked once: the answer does not change while the program runs, and the
    // recursive reference of the tests allocates millions of small matrices.
    static const std::size_t limit = physicalMemory();
    if (bytes > limit) return std::nullopt;
    return bytes;
}

}  // namespace mat
