// Physical-memory bound for the large allocations of the matrix code.
#include "memory.hpp"

#include <limits>

#include "matrix/system.hpp"

namespace mat {

std::optional<std::size_t> affordableBytes(std::size_t count, std::size_t size) noexcept {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return std::nullopt;
    const std::size_t bytes = count * size;
    // Asked once: the answer does not change while the program runs, and the
    // recursive reference of the tests allocates millions of small matrices.
    static const std::size_t limit = sys::memoryBound();
    if (bytes > limit) return std::nullopt;
    return bytes;
}

}  // namespace mat
