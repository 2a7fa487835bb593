// The determinant's line, as both programs print it after the echo of the matrix.
#pragma once

#include <string>

#include "exact/number.hpp"

namespace present {

// "\ndeterm=" and the value with three decimals and no width, then a line
// break: "\ndeterm=-2.000\n".
[[nodiscard]] std::string determinantLine(float d);

// The same for an exact value in lowest terms: "\ndeterm=-1/3\n".
[[nodiscard]] std::string determinantLine(const exact::Rational& d);

}  // namespace present
