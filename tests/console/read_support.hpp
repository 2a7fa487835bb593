// Helpers shared by the tests of the number reads: the unread rest, and float bits from
// tests/support.
#pragma once

#include <string>

#include "console/input.hpp"
#include "tests/support/bits.hpp"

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

}  // namespace console::test
