// Texts of numbers: decimal integers and short fractions.
#pragma once

#include <cstdint>
#include <string>

namespace present {

// The decimal text of v: "-" before a negative value, no plus sign, no
// leading zero, no blank ("0", "-2147483648").
[[nodiscard]] std::string intText(std::int32_t v);

// value as an integer ("2", "-3"), as an improper fraction in lowest terms
// with the sign on the numerator ("-11/4"), or "n/a". The value is split into
// its integer part ip (truncated toward zero) and fraction frac; the result is
// (ip*q + r)/q for the smallest denominator q <= maxDenominator having an
// integer r in -(maxDenominator/2)..maxDenominator/2 with |r - q*frac| below
// 0.00005. "n/a" when there is none, when maxDenominator < 1, for infinities
// and NaN, when ip leaves the 32-bit range, and when the numerator would.
// A call costs at most maxDenominator steps.
[[nodiscard]] std::string fractionText(double value, std::int32_t maxDenominator);

}  // namespace present
