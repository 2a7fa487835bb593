// The up-front memory check of the matrix code's large allocations.
#include "matrix/memory.hpp"

#include <limits>

namespace mat {

std::optional<std::size_t> affordableBytes(std::size_t count, std::size_t size,
                                           std::size_t bound) noexcept {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return std::nullopt;
    const std::size_t bytes = count * size;
    if (bytes > bound) return std::nullopt;
    return bytes;
}

}  // namespace mat
