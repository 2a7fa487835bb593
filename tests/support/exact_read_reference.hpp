// A slow, literal reading of exact-mode words, written from the rules rather
// than from the lexer, and the check of the exact read against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/number_read.hpp"
#include "exact/number.hpp"

namespace exact::reference {

// The words of a text as exact mode splits them: runs of bytes other than
// the C locale's six blanks and the no-break spaces U+00A0 and U+202F.
[[nodiscard]] std::vector<std::string> words(std::string_view text);

struct WordRead {
    console::ReadStatus status;
    Rational value;  // defined only when status is ok
};

// What one word is. A number is [sign] mantissa [exponent], decimal
// ("12.5e-3") or hexadecimal ("0x1.8p3"), or "inf", "infinity", "nan",
// "nan(payload)" with a sign; the sign is "+", "-" or U+2212. A word is one
// number or two with "/" between; a comma straight after such a word gets a
// status of its own; anything else is not a number. Then an infinity or a
// NaN, a number beyond the limits, and a zero denominator, in that order.
[[nodiscard]] WordRead readWord(std::string_view word);

// Reads the whole text with the exact read, word by word without dropping
// lines, and compares every read with readWord on the same word: the
// status, the value, the text as typed, and that the read ends where the
// word ends. Nothing when they agree, else what differs.
[[nodiscard]] std::optional<std::string> disagreement(std::string_view text);

}  // namespace exact::reference
