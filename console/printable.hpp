// Text typed by a person (a word read, an argument given) quoted so that a terminal shows it as is.
#pragma once

#include <string>
#include <string_view>

namespace console {

// The text as it may be written to a terminal inside a message: every byte
// outside 0x20..0x7E becomes \xHH (a control byte could move the cursor or
// start an escape sequence), except a whole minus sign U+2212, which the
// reads take as "-" and a message therefore quotes as typed.
[[nodiscard]] std::string printable(std::string_view text);

}  // namespace console
