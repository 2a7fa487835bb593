// Exact cells: each value in lowest terms, right-aligned in its column.
#pragma once

#include <cstdio>

#include "exact/matrix.hpp"

namespace present {

// The narrowest a cell may be, so that small integers line up as the
// float cells ("%7.2f ") do.
inline constexpr std::size_t kExactMinCellWidth = 7;

// Rows 1..n of m, each cell the exact value ("-2", "3/2") right-aligned in
// a field as wide as the widest cell of its column and at least
// kExactMinCellWidth, then one blank; a line break after each row. Nothing for
// a matrix without entries. Rows wider than `width` (0: no limit) are cut
// into groups of whole columns, each group's rows under a line "Columns a to
// b:".
void printExactRows(const exact::Matrix& m, std::FILE* out = stdout, std::size_t width = 0);

}  // namespace present
