// The exact read of an entry: every finite form the float read takes, valued
// exactly, optionally followed by "/" and a denominator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/input.hpp"
#include "console/number_read.hpp"
#include "exact/number.hpp"

namespace exact {

// Beyond these a number is refused as out of range: it could only be a
// mistake, and its exact value would take unbounded time and memory.
inline constexpr std::size_t kDigitLimit = 1000;      // digits before the "/", and after it
inline constexpr std::int64_t kExponentLimit = 1000;  // the exponent as written, either sign

// Skips blanks, then takes the longest prefix that forms a number, as the
// float read does ("0.1" is 1/10, "2.5e-3" is 1/400, "0x1p-2" is 1/4), and a
// "/" with decimal digits straight after it ("-6/4" is -3/2, "2.5/3" is
// 5/6); "1/x" takes 1 and leaves "/x". Statuses: notNumber, notFinite (inf,
// nan), outOfRange (the limits above), divisionByZero, ended.
[[nodiscard]] console::NumberRead<Rational> scanRational(console::Input& in);

}  // namespace exact
