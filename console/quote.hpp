// How typed text is quoted in a message, and the message that goes with each refused number.
#pragma once

#include <string>
#include <string_view>

#include "console/number_read.hpp"

namespace console {

// Typed text as it may be shown on a terminal: a control byte or a byte
// outside ASCII could move the cursor or start an escape sequence, so every
// byte outside 0x20..0x7E is written as \xHH, except a whole minus sign
// U+2212, which the reads take as "-": a message quotes it as typed.
[[nodiscard]] std::string printable(std::string_view text);

// The start of the message for a read that gave no number, before the word quoted.
[[nodiscard]] std::string_view messageFor(ReadStatus status);

}  // namespace console
