// The mathematics of --eigen's write-ups in LaTeX's math mode: polynomials in λ, matrices of them,
// the roots of the characteristic polynomial and eigenvectors as columns.
//
// As latex_math.hpp, for both formats: LaTeX takes these as they are and
// Markdown puts them in $$ blocks, so everything stays within what amsmath
// gives and what KaTeX and MathJax render.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exact/polynomial.hpp"
#include "exact/polynomial_matrix.hpp"
#include "exact/real_roots.hpp"
#include "exact/roots.hpp"

namespace present::latex {

// The letter of the characteristic polynomial.
inline constexpr std::string_view kLambda = "\\lambda";

// "-\lambda^3 + 11\lambda^2 - 36\lambda + 36": descending powers, a
// coefficient of 1 left out, "\frac{1}{2}\lambda", "\lambda^{12}"; "0" for
// the zero polynomial.
[[nodiscard]] std::string polynomial(const exact::Polynomial& p);

// The terms of polynomial(p), each after the first with its sign in front
// (" - 36\lambda"), for a sum broken over lines between them.
[[nodiscard]] std::vector<std::string> polynomialTerms(const exact::Polynomial& p);

// As a cell of A - λI: a number less a multiple of λ written number first,
// "2 - \lambda", as it is written by hand; otherwise as polynomial().
[[nodiscard]] std::string polynomialCell(const exact::Polynomial& p);

// As a factor of a product: a number as latex::factor writes it, else the
// cell's text in parentheses, "(2 - \lambda)", grown with \left( \right)
// around a fraction.
[[nodiscard]] std::string polynomialFactor(const exact::Polynomial& p);

// The cells of m in `environment` (pmatrix, vmatrix), the rows spaced apart
// when a coefficient is a fraction, as latex::matrix does.
[[nodiscard]] std::string polynomialMatrix(const exact::PolynomialMatrix& m,
                                           std::string_view environment);

// A vector as a column: "\begin{pmatrix} 4 \\ -4 \\ 1 \end{pmatrix}".
[[nodiscard]] std::string column(const std::vector<exact::Rational>& v);

// The two roots of a quadratic as surds: "\frac{3 \pm \sqrt{5}}{2}",
// "1 \pm \sqrt{3}", "\pm \frac{\sqrt{2}}{3}", "\frac{-1 \pm i\sqrt{3}}{2}",
// "\pm i", "-1 \pm 2i".
[[nodiscard]] std::string surd(const exact::QuadraticRoots& q);

// A real root in the decimals the text prints, an exponent written as a
// power of ten: "1.414213562", "-0.0001234567890", "1.234567890 \times 10^{15}".
[[nodiscard]] std::string decimal(const exact::Decimal& d);

// About how many characters wide a piece of mathematics is once typeset:
// a command that draws one sign (\lambda, \cdot, \pm) one, a sign with
// room around it (+, -, =) two, braces, spaces and commands that size or
// group (\left, \frac, \begin{...}) nothing. It is for breaking a long sum
// over lines, where a few characters more or less do not matter.
[[nodiscard]] std::size_t roughWidth(std::string_view latex);

// About the characters of mathematics a line holds beside the name on its
// left ("\det(A - \lambda I) &= "), in roughWidth's count, within the width
// of a page of article's ten-point text.
inline constexpr std::size_t kLineWidth = 44;

// The pieces joined into lines of about `width` each, a line broken only
// between pieces: a piece wider than that takes a line of its own.
[[nodiscard]] std::vector<std::string> packed(const std::vector<std::string>& pieces,
                                              std::size_t width = kLineWidth);

}  // namespace present::latex
