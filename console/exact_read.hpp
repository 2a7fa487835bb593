// The exact read of an entry: one whole word, a number in any finite form the
// float read takes or two of them with a "/" between, valued exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/input.hpp"
#include "console/number_read.hpp"
#include "exact/number.hpp"

namespace console {

// Beyond these a number is refused as out of range: it could only be a
// mistake, and its exact value would take unbounded time and memory.
inline constexpr std::size_t kDigitLimit = 1000;      // digits on either side of a "/"
inline constexpr std::int64_t kExponentLimit = 1000;  // the exponent as written, either sign

// Skips blanks, then takes one word, the run of bytes up to the next blank
// or the end, whole: it is a number or it is refused, never taken in part.
// A number is any finite form the float read takes, valued exactly ("0.1"
// is 1/10, "2.5e-3" is 1/400, "0x1p-2" is 1/4), or two of them with a "/"
// between ("-6/4" is -3/2, "1/3.0" is 1/3, "-1/-2" is 1/2). Statuses:
// notNumber ("1/", "1//2", "1/2/3", "1.2.3", "1e"), commaAfterNumber ("1,"
// and "1,5": a comma is no blank and no decimal point), notFinite (inf,
// nan), outOfRange (the limits above, on either side), divisionByZero,
// ended. The text is the word as typed, at most 40 bytes, whatever the status.
[[nodiscard]] NumberRead<exact::Rational> scanRational(Input& in);

// A word read as scanRational reads it, and for a plain decimal ("0.667",
// "-.5", "+1.50", "−0.5") the digits after its point as they were read,
// however many; nothing for any other form ("2/3", "1e-3", "7", "7.",
// "0x1p-2"). A rounded answer is judged to those digits.
struct DecimalWord {
    exact::Rational value;
    std::optional<int> decimals;
};
[[nodiscard]] NumberRead<DecimalWord> scanDecimalWord(Input& in);

// The order of an exact matrix: one word as scanRational takes it whose
// value is a whole number of at least 1, in any form ("3", "3.0", "6/2").
// Statuses as there, and notPositiveInteger for any other value ("0", "-1",
// "2.5"), outOfRange for one beyond the 32-bit range.
[[nodiscard]] NumberRead<int> scanOrder(Input& in);

}  // namespace console
