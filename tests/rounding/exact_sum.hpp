// A slow, literal model of one running-sum step: the exact sum held as a wide
// binary fixed-point number and rounded bit by bit.
#pragma once

namespace exact {

// sum + minor*entry (or minus it) computed exactly, rounded to `firstBits`
// significant bits (an unbounded exponent) and then to a float, both with
// ties to even; firstBits 0 skips the first rounding, which gives the single
// rounding of a processor without the extended format. Infinite and NaN
// operands follow IEEE's rules; every NaN result is the x87's default NaN
// (negative, quiet), whatever NaN an operand carried.
[[nodiscard]] float addTerm(float sum, float minor, float entry, bool subtract, int firstBits = 64);

}  // namespace exact
