// A float's bit pattern and back, for comparisons that tell -0 from +0 and one NaN from another.
#pragma once

#include <bit>
#include <cstdint>

namespace testing_support {

[[nodiscard]] inline std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}
[[nodiscard]] inline float fromBits(std::uint32_t b) {
    return std::bit_cast<float>(b);
}

}  // namespace testing_support
