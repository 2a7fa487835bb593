// Reading printed steps back: numbers, matrices written between bars, and arithmetic as written.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/matrix.hpp"

namespace steps_check {

// Text that does not read as the steps are written.
class Unreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::vector<std::string> linesOf(std::string_view text);
[[nodiscard]] std::vector<std::string> wordsOf(std::string_view line);
// "-3", "7/2": an exact number; throws Unreadable for anything else.
[[nodiscard]] exact::Rational numberOf(std::string_view word);
// A row of numbers, with the words "|" left out and counted in `bars`.
[[nodiscard]] std::vector<exact::Rational> numbersOf(std::string_view line, int* bars = nullptr);

// A block of numbers `rows` high read back from lines[at]: whole rows, or
// groups of columns each under "Columns a to b:" joined back into whole
// rows, `columns` numbers in each; bars counts the "|" of a row and end is
// the line after the block. Throws Unreadable.
struct Grid {
    std::vector<std::vector<exact::Rational>> rows;
    int bars = 0;
    std::size_t end = 0;
};
[[nodiscard]] Grid readGrid(const std::vector<std::string>& lines, std::size_t at, int rows,
                            int columns);

// Lines where determinants are written side by side between bars, as
// "C(1,1) = +| 5  6 | = 2" over "          | 8 10 |", become one line with
// each matrix replaced by "#k", k its place in `matrices`.
struct Folded {
    std::vector<std::string> lines;
    std::vector<exact::Matrix> matrices;
};
[[nodiscard]] Folded foldBands(const std::vector<std::string>& lines);

// The determinant by elimination over the rationals: the checker's own,
// sharing nothing with the engine under test.
[[nodiscard]] exact::Rational determinantOf(exact::Matrix m);

// m without row i and column j.
[[nodiscard]] exact::Matrix struckOut(const exact::Matrix& m, int i, int j);

// The value of arithmetic as the steps write it: integers, + - * / ^,
// parentheses, "C(i,j)" for a cofactor already known and "#k" for the
// determinant of a folded matrix. Throws Unreadable.
using Cofactors = std::map<std::pair<int, int>, exact::Rational>;
[[nodiscard]] exact::Rational valueOf(std::string_view expression, const Folded& folded,
                                      const Cofactors& cofactors);

// The terms of a sum at the top level: "1*2 - 2*(-2)" gives {+, "1*2"},
// {-, "2*(-2)"}. Binary signs are written with a blank either side.
struct SignedTerm {
    bool negative;
    std::string text;
};
[[nodiscard]] std::vector<SignedTerm> termsOf(std::string_view sum);
// The factors of a product at the top level: "2*(-2)" gives "2", "(-2)".
[[nodiscard]] std::vector<std::string> factorsOf(std::string_view product);

}  // namespace steps_check
