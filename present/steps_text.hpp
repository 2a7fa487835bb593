// The steps records of the exact engine turned into lines of text, as a student writes the working.
#pragma once

#include <cstddef>
#include <string>

#include "exact/steps.hpp"

namespace present {

// Blocks of ASCII lines, each under a heading of its own and separated by
// an empty line; every line ends in a line break. Nothing for a matrix
// without entries. What the record left out is said in one line. No line
// is wider than `width` (0: no limit) unless a single number or matrix is:
// a sum breaks between its terms, a block into groups of columns, a
// sentence between words.
[[nodiscard]] std::string cofactorStepsText(const exact::CofactorSteps& steps,
                                            std::size_t width = 0);
[[nodiscard]] std::string rowStepsText(const exact::RowSteps& steps, std::size_t width = 0);

// The determinant by Sarrus's rule: the matrix with its first two columns
// written again to the right, the six products with their signs and their
// sum.
[[nodiscard]] std::string sarrusStepsText(const exact::SarrusSteps& steps, std::size_t width = 0);

// The line said in place of Sarrus's rule at any order but 3, before the
// working by cofactors.
[[nodiscard]] std::string sarrusElsewhereText(int order, std::size_t width = 0);

// Every cofactor of a record made for the inverse, the cofactor matrix,
// the adjugate and the inverse (or the sentence that there is none):
// kavrel's working after a determinant found by Sarrus's rule.
[[nodiscard]] std::string cofactorInverseText(const exact::CofactorSteps& steps,
                                              std::size_t width = 0);

}  // namespace present

namespace present {

// Pieces of cofactorStepsText, for showing the working of a few results
// only: one cofactor's lines ("  C(1,2) = -| 3 | = -3"), and the block of
// the determinant's expansion.
[[nodiscard]] std::string cofactorText(const exact::Cofactor& c, std::size_t width = 0);
[[nodiscard]] std::string cofactorDeterminantText(const exact::CofactorSteps& steps,
                                                  std::size_t width = 0);

}  // namespace present
