// Helpers shared by the tests of the number reads: the unread rest and float bits.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "console/input.hpp"

namespace console::test {

// Everything the input still holds, consumed.
inline std::string restOf(Input& in) {
    std::string rest;
    for (int c = in.peek(); c != Input::kEnd; c = in.peek()) {
        rest += static_cast<char>(c);
        in.consume();
    }
    return rest;
}

inline std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace console::test
