// The results for a matrix typed with a variable: the determinant as a polynomial, the adjugate
// of polynomials and the inverse as 1/det times it.
#pragma once

#include <string>
#include <string_view>

#include "exact/polynomial.hpp"
#include "exact/polynomial_matrix.hpp"

namespace present {

// "\ndeterm=-x^3 + 6x^2 - 11x + 6\n", as the line of a number.
[[nodiscard]] std::string variableDeterminantLine(const exact::Polynomial& d,
                                                  std::string_view letter);

// The adjugate under its heading and, under "Matrix ^ -1:", the inverse:
// the adjugate divided by the determinant when that is a number, else the
// line "1/(x^2 - 1) * Determ*(Matrix ^ -1)"; each block followed by an
// empty line, as for numbers. The determinant is not zero.
[[nodiscard]] std::string variableInverseText(const exact::PolynomialMatrix& adjugate,
                                              const exact::Polynomial& determinant,
                                              std::string_view letter);

}  // namespace present
