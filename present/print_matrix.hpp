// The matrix printer of the inverse program: plain or fraction cells.
#pragma once

#include <cstdio>

#include "matrix/matrix.hpp"

namespace present {

// The largest denominator of a fraction cell.
inline constexpr int kFractionDenominator = 10000;

// Rows 1..n of m, each cell "%7.2f " (plain) or the fraction text and three
// blanks, a line break after each row and one more after the last; for n
// below 1 only that last line break. Row 0 and column 0 are never read, and
// m is neither kept nor changed.
void printMatrix(const mat::Matrix& m, int n, bool asFractions, std::FILE* out = stdout);

}  // namespace present
