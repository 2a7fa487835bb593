// Polynomials in one letter as text: expanded in descending powers for results, compact in the
// cells of a matrix, in parentheses as a factor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exact/polynomial.hpp"
#include "exact/polynomial_matrix.hpp"

namespace present {

// "-λ^3 + 11λ^2 - 36λ + 36": descending powers, a coefficient of 1 left
// out, a fraction in parentheses ("(1/2)λ", never "1/2λ", which reads as
// 1/(2λ)); "0" for the zero polynomial.
[[nodiscard]] std::string polynomialText(const exact::Polynomial& p, std::string_view letter);

// As a cell of a matrix, without blanks: "2-λ" (a number less the letter is
// written as A - λI is written by hand, the number first), "λ^2-1", "-3".
[[nodiscard]] std::string polynomialCell(const exact::Polynomial& p, std::string_view letter);

// As a factor of a product: a number as present::factorText writes it, else
// in parentheses, "(2 - λ)", "(λ^2 - 9λ + 18)".
[[nodiscard]] std::string polynomialFactor(const exact::Polynomial& p, std::string_view letter);

// The columns a text takes at a terminal: its UTF-8 characters.
[[nodiscard]] std::size_t columnsOf(std::string_view text);

// The rows of m, each cell right-aligned in its column two blanks apart
// (between bars when `bars`), for the working.
[[nodiscard]] std::vector<std::string> polynomialRows(const exact::PolynomialMatrix& m,
                                                      std::string_view letter, bool bars);

// The rows of m as the exact echo lays out a matrix: every cell
// right-aligned in at least `minCellWidth` columns and followed by one
// blank, a line break after each row.
[[nodiscard]] std::string polynomialEcho(const exact::PolynomialMatrix& m, std::string_view letter,
                                         std::size_t minCellWidth);

}  // namespace present
