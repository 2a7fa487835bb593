// A checker of the printed steps: it reads them back and redoes every step the text shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/matrix.hpp"

namespace steps_check {

enum class Program { kavrel, determ };
enum class Method { cofactors, rows, sarrus };

// The line the cofactor working was asked to expand along (--along).
struct Line {
    bool column = false;
    int index = 1;
};

// Everything wrong in one calculation's standard output (from the echo of
// the matrix to the closing question), read as a student would check it:
// - every cofactor's minor is the source matrix without its row and column,
//   its sign is (-1)^(i+j), and every "=" in its line holds, each minor
//   between bars taken as its determinant;
// - every 2x2 minor is followed by a*d - b*c of its own entries, and every
//   3x3 minor by its expansion along its first row; a 1x1 minor is written
//   as its value, never between bars;
// - the determinant is expanded along `along`, each entry of that line times
//   its cofactor;
// - by Sarrus's rule (order 3), the matrix is drawn with its first two
//   columns again, and the sum holds each diagonal's product once, the
//   three down to the right added, the three up subtracted; at any other
//   order one line says so and the cofactor working follows;
// - no two numbers of a block or between bars are one blank apart, where a
//   whole number and a fraction would read as a mixed number;
// - a sum or a block broken to fit the width reads back whole (continuation
//   lines, groups of columns);
// - every named row operation, applied to the matrix printed before it,
//   gives the matrix printed after it; each pivot is the first non-zero
//   entry at or below the diagonal, and the determinant is the product of
//   the pivots with one sign change per swap printed;
// - the matrices the steps end with, and the determinant, are the results
//   printed after them, and those are exact::solve's.
// Empty when every step checks out.
[[nodiscard]] std::vector<std::string> problemsIn(std::string_view output,
                                                  const exact::Matrix& source, Program program,
                                                  Method method, Line along = {});

}  // namespace steps_check
