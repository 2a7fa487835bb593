// The mathematics of a write-up in LaTeX's math mode: numbers, matrices, row operations.
//
// Both write-up formats share these texts: LaTeX takes them as they are and
// Markdown puts them in $$ blocks, so everything here stays within what
// amsmath gives and what KaTeX and MathJax render.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace present::latex {

// amsmath lays out at most this many columns in a pmatrix or vmatrix unless
// told otherwise (its counter MaxMatrixCols).
inline constexpr int kDefaultMatrixColumns = 10;

// Numbers longer than this are written in lines of this many digits.
inline constexpr std::size_t kDigitsPerLine = 40;

// A value with its sign in front: "5", "-12", "\frac{3}{2}", "-\frac{1}{3}";
// a number of more than kDigitsPerLine digits as a right-aligned stack of
// lines, "\begin{array}{r} 12 \\ 3456...7890 \end{array}", the first line
// the shortest.
[[nodiscard]] std::string number(const exact::Rational& q);

// The same as a factor of a product: a negative value in parentheses,
// "\left(-\frac{1}{2}\right)" or "(-3)", so that a product with \cdot reads as meant.
[[nodiscard]] std::string factor(const exact::Rational& q);

// "C_{12}", "M_{34}"; "C_{1,10}" once an index has two digits.
[[nodiscard]] std::string indexed(std::string_view letter, int i, int j);

// "R_2"; "R_{12}".
[[nodiscard]] std::string rowName(int i);

// The cells of m in the environment `environment` (pmatrix, vmatrix):
// "\begin{pmatrix} 1 & 2 \\ 3 & 4 \end{pmatrix}".
[[nodiscard]] std::string matrix(const exact::Matrix& m, std::string_view environment);

// A block in parentheses as an array, with a vertical rule after `split`
// columns when split is above 0: [A | I] written as students write it.
[[nodiscard]] std::string block(const exact::Block& b, int split);

// "R_1 \leftrightarrow R_2", "R_2 \to -\frac{1}{2}R_2", "R_2 \to R_2 - 4R_1",
// "R_3 \to R_3 + \frac{1}{2}R_1", "R_4 \to R_4 - R_1".
[[nodiscard]] std::string operation(const exact::RowOperation& op);

// Words inside math mode: "\text{...}" with every character that LaTeX
// treats specially written so that it shows as itself.
[[nodiscard]] std::string text(std::string_view words);

// Words for running text, escaped the same way: # $ % & _ { } ~ ^ \ | < >,
// a second hyphen in a row, and bytes outside printable ASCII (as "?").
[[nodiscard]] std::string escaped(std::string_view words);

}  // namespace present::latex
