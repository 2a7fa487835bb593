// Internal to matrix/ (not for use outside it): how much memory a computation
// may claim before it is refused up front.
#pragma once

#include <cstddef>
#include <optional>

namespace mat {

// The bytes for `count` objects of `size` bytes, or nothing when the product
// overflows or exceeds `bound` (sys::memoryBound(), asked once per
// computation). Refusing such a request up front keeps an order too large
// from pushing the machine into swap or into the out-of-memory killer.
[[nodiscard]] std::optional<std::size_t> affordableBytes(std::size_t count, std::size_t size,
                                                         std::size_t bound) noexcept;

}  // namespace mat
