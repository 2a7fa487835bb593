// The pieces the steps are laid out with: factors, aligned blocks, and matrices between bars.
#pragma once

#include <optional>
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

// One row operation as a student names it: "R1 <-> R3", "R2 <- (-1/2)*R2",
// "R2 <- R2 - 4*R1", "R3 <- R3 + (1/2)*R1", "R4 <- R4 - R1".
[[nodiscard]] std::string rowOperationText(const exact::RowOperation& op);

// The rows of a block, each cell in lowest terms right-aligned in its
// column, as wide as the column's widest cell, after two blanks; with
// `split` above 0 a bar follows that many columns. A block wider than
// `width` (0: no limit) is cut into groups of whole columns, each under a
// line "Columns a to b:", the bar kept where it falls.
[[nodiscard]] std::vector<std::string> blockRows(const exact::Block& b, int split = 0,
                                                 std::size_t width = 0);
[[nodiscard]] std::vector<std::string> blockRows(const exact::Matrix& m, std::size_t width = 0);

// `words` as lines of at most `width` columns (0: one line), broken at
// blanks, each after `indent` blanks and ended by a line break.
[[nodiscard]] std::string wrapped(std::string_view words, std::size_t indent, std::size_t width);

// Text and matrices side by side, as a determinant is written by hand:
// "C(1,1) = +| 5   6 | = 2" over "          | 8  10 |". Text goes on the
// first line; the matrices, all of one order, take as many lines as their
// order, each row between bars, its cells two blanks apart. A band wider
// than its width goes on below at the places marked breakable, never
// inside a number or a matrix.
class Band {
public:
    void text(std::string_view words);
    void matrix(const exact::Matrix& m);
    // The band may go on to new lines here, indented by `indent` columns;
    // the blanks that start the part after it are dropped there. A minor
    // place (inside a term) is used only when the whole run up to the next
    // major place cannot go on the line.
    void breakable(std::size_t indent, bool minor = false);
    // The next text opens a bracketed sum: a break marked `underMark`
    // continues under it, wherever the band has put it by then, so that
    // the rest of the bracket never reads as a term of the sum outside.
    void mark();
    void breakableUnderMark();
    // The column where the next text would start, were nothing broken.
    [[nodiscard]] std::size_t column() const;
    // The lines, each ended by a line break, put at the end of out; none
    // wider than `width` (0: no limit) unless one part alone is.
    void appendTo(std::string& out, std::size_t width = 0) const;

private:
    // The text and matrices between two breakable places.
    struct Part {
        std::vector<std::string> lines{std::string{}};
        std::size_t indent = 0;
        bool minor = false;
        bool underMark = false;
        std::optional<std::size_t> mark;  // where in the first line the mark is
        [[nodiscard]] std::size_t width() const;
    };
    // The width of parts [from, the next major place).
    [[nodiscard]] std::size_t runWidth(std::size_t from) const;
    std::vector<Part> parts_{Part{}};
};

}  // namespace present
