// Texts of numbers: decimal integers and short fractions.
#pragma once

#include <cstdint>
#include <string>

namespace present {

// The decimal text of v: "-" before a negative value, no plus sign, no
// leading zero, no blank.
[[nodiscard]] std::string intText(std::int32_t v);

// value as an integer ("2", "-3"), as an improper fraction in lowest terms
// with the sign on the numerator ("-11/4"), or "n/a": the fraction p/q with
// the smallest denominator q <= maxDenominator whose numerator's fractional
// part r lies in -(maxDenominator/2)..maxDenominator/2 and for which
// |r - q*frac| < 0.00005.
[[nodiscard]] std::string fractionText(double value, std::int32_t maxDenominator);

}  // namespace present
