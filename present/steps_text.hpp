// The steps records of the exact engine turned into lines of text, as a student writes the working.
#pragma once

#include <string>

#include "exact/steps.hpp"

namespace present {

// Blocks of ASCII lines, each under a heading of its own and separated by
// an empty line; every line ends in a line break. Nothing for a matrix
// without entries. What the record left out is said in one line.
[[nodiscard]] std::string cofactorStepsText(const exact::CofactorSteps& steps);
[[nodiscard]] std::string rowStepsText(const exact::RowSteps& steps);

}  // namespace present

namespace present {

// Pieces of cofactorStepsText, for showing the working of a few results
// only: one cofactor's lines ("  C(1,2) = -| 3 | = -3"), and the block of
// the determinant's expansion.
[[nodiscard]] std::string cofactorText(const exact::Cofactor& c);
[[nodiscard]] std::string cofactorDeterminantText(const exact::CofactorSteps& steps);

}  // namespace present
