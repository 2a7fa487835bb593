// The matrix printer of both programs: plain or fraction cells.
#pragma once

#include <cstdio>

#include "matrix/matrix.hpp"

namespace present {

// The largest denominator of a fraction cell.
inline constexpr int kFractionDenominator = 10000;

// Rows 1..n of m, each cell "%7.2f " (plain) or the fraction text and three
// blanks, a line break after each row; nothing for n below 1. Row 0 and
// column 0 are never read, and m is neither kept nor changed.
void printRows(const mat::Matrix& m, int n, bool asFractions, std::FILE* out = stdout);

// printRows, then the empty line that closes every matrix block (for n
// below 1 only that line break).
void printMatrix(const mat::Matrix& m, int n, bool asFractions, std::FILE* out = stdout);

}  // namespace present
