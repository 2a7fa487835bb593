// The pieces the steps are laid out with: factors, aligned blocks, and matrices between bars.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace present {

// A number as a factor of a product: a non-negative integer bare ("4"),
// anything else in parentheses ("(-3)", "(1/2)"), so that 3*(-1/2) reads
// as it is meant.
[[nodiscard]] std::string factorText(const exact::Rational& q);

// The rows of a block, each cell in lowest terms right-aligned in its
// column, as wide as the column's widest cell, after two blanks; with
// `split` above 0 a bar follows that many columns. No line breaks.
[[nodiscard]] std::vector<std::string> blockRows(const exact::Block& b, int split = 0);
[[nodiscard]] std::vector<std::string> blockRows(const exact::Matrix& m);

// Text and matrices side by side, as a determinant is written by hand:
// "C(1,1) = +| 5  6 | = 2" over "          | 8 10 |". Text goes on the
// first line; the matrices, all of one order, take as many lines as their
// order, each row between bars.
class Band {
public:
    void text(std::string_view words);
    void matrix(const exact::Matrix& m);
    // The lines, each ended by a line break, put at the end of out.
    void appendTo(std::string& out) const;

private:
    std::vector<std::string> lines_{std::string{}};
};

}  // namespace present
