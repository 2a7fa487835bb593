// Exact cells: each value in lowest terms, right-aligned in its column.
#pragma once

#include <cstddef>
#include <cstdio>

#include "exact/matrix.hpp"

namespace present {

// The narrowest a cell may be, so that small integers line up as the
// float cells ("%7.2f ") do.
inline constexpr std::size_t kExactMinCellWidth = 7;

// Rows 1..n of m, each cell the exact value ("-2", "3/2") right-aligned in
// a field as wide as the widest cell of its column and at least
// kExactMinCellWidth, then one blank; a line break after each row. A column
// after another whose widest cell fills its field takes one blank more
// before it, so that two cells are always two blanks apart. Nothing for
// a matrix without entries. Rows wider than `width` (0: no limit) are cut
// into groups of whole columns, each group's rows under a line "Columns a to
// b:".
void printExactRows(const exact::Matrix& m, std::FILE* out = stdout, std::size_t width = 0);

// What printExactRows takes, kept beside it so that a change to the one
// changes the other. The length of every cell's text together, at least;
// and the most memory that laying out m's rows takes, from the sizes of the
// numbers that are there: the texts, where each ends, the widest row and
// the conversion of the largest number.
[[nodiscard]] std::size_t cellTextBytes(const exact::Matrix& m);
[[nodiscard]] std::size_t printBytes(const exact::Matrix& m,
                                     std::size_t minCellWidth = kExactMinCellWidth);

}  // namespace present
