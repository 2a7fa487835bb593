// The echo of the determinant program: rows only, no closing empty line.
#pragma once

#include <cstdio>

#include "matrix/matrix.hpp"

namespace determ {

// Rows 1..n of m, each cell "%7.2f ", each row ended by a line break;
// nothing for n below 1.
void printRows(const mat::Matrix& m, int n, std::FILE* out = stdout);

}  // namespace determ
