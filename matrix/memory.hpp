// How much memory a computation may claim before it is refused up front.
#pragma once

#include <cstddef>
#include <optional>

namespace mat {

// The bytes for `count` objects of `size` bytes, or nothing when the product
// overflows or exceeds the machine's physical memory. Refusing such a request
// up front keeps an absurd order from pushing the machine into swap.
[[nodiscard]] std::optional<std::size_t> affordableBytes(std::size_t count,
                                                         std::size_t size) noexcept;

}  // namespace mat
