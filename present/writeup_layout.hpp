// Matrices laid out to fit a write-up's page: their cells' widths estimated from the values, the
// columns cut into groups where a matrix is wider than the text, and fractions set large enough to
// read.
//
// TeX cannot break a matrix, and a display wider than the text runs into the
// margin. The widths here are those of the Computer Modern fonts of a 10pt
// document, whose text is 345pt wide: a digit 5pt, a minus sign 7.8pt, the
// digits of a fraction at display size as wide as plain ones. They are
// estimates a little above the true widths, so that a line said to fit does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace present::layout {

// The widest a display line may be, in points: a 10pt article's text, less
// some slack for the estimates.
inline constexpr int kRoom = 330;

// A number written by latex::number with its fraction at display size, \dfrac.
[[nodiscard]] std::string displaySize(std::string number);
// The same at the size of text, \tfrac, which stays so in a box.
[[nodiscard]] std::string textSize(std::string number);

// The cells of a matrix as they will be written, and the width of each.
struct Grid {
    int rows = 0;
    int columns = 0;
    std::vector<std::string> text;  // row by row
    std::vector<int> width;
    bool fractions = false;  // a cell is a fraction: the rows need room between them
    bool large = true;       // fractions at display size, which need more

    [[nodiscard]] std::size_t at(int i, int j) const {
        return static_cast<std::size_t>((i - 1) * columns + (j - 1));
    }
};

// The cells of m with every fraction at display size (\dfrac), which a
// result is read in; or, not `large`, at the size of text, as the working's
// minors and a check's two matrices side by side keep them.
[[nodiscard]] Grid gridOf(const exact::Matrix& m, bool large = true);

// The width of a value written at display size, or at the size of text, in points.
[[nodiscard]] int widthOf(const exact::Rational& q, bool large = true);

// The width in points of a line of display mathematics as the write-ups
// write it: numbers, fractions, \cdot, signs, parentheses, names with
// indices, words in \text. A matrix in it counts as its cells at the size
// of text. An estimate above the true width for what the write-ups hold.
[[nodiscard]] int widthOf(std::string_view latex);

// A line of an aligned display cut before a sign of its outermost sum
// ("a + b - c") where it is wider than `room`: the first piece as it was,
// the others as lines "&\quad + b" under it. A line without such a sign,
// or without the "&" of an aligned line, stays whole.
// The estimate of a sum's line is above its true width by a tenth or so,
// which is slack enough: the room for a line is the text's whole width.
inline constexpr int kLineRoom = 345;
[[nodiscard]] std::vector<std::string> brokenLine(const std::string& line, int room = kLineRoom);

// The cell at (i,j) boxed, as a wrong entry is shown.
void box(Grid& g, int i, int j);

// The width of columns first..last of g in parentheses.
[[nodiscard]] int widthOf(const Grid& g, int first, int last);
[[nodiscard]] int widthOf(const Grid& g);

// Columns first..last of g in a pmatrix.
[[nodiscard]] std::string pmatrix(const Grid& g, int first, int last);
[[nodiscard]] std::string pmatrix(const Grid& g);

// Columns first..last of g in the environment (pmatrix, vmatrix).
[[nodiscard]] std::string matrixIn(const Grid& g, int first, int last,
                                   std::string_view environment);

// g's columns in groups, each as wide as `room` lets it be, as
// "\text{columns a to b: }" and the group in the environment.
[[nodiscard]] std::vector<std::string> columnGroups(const Grid& g, std::string_view environment,
                                                    int room);

// The lines of a display of g after `lead` (which takes leadWidth points):
// one line while it fits; otherwise the columns in groups as wide as fit,
// each on a line of its own after "\text{columns a to b: }", as the text
// output cuts a wide matrix.
[[nodiscard]] std::vector<std::string> matrixLines(const std::string& lead, int leadWidth,
                                                   const Grid& g);

// A block as latex::block writes it (with the rule after `split` columns)
// after `lead`: one line while it fits, else groups of whole columns as
// matrixLines makes them, the rule kept in the group it falls in.
[[nodiscard]] std::vector<std::string> blockLines(const std::string& lead, const exact::Block& b,
                                                  int split);

}  // namespace present::layout
