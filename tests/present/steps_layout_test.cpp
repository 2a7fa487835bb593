// Laying out the working to a width: sentences, bands of determinants and blocks in groups of
// columns.
#include "present/steps_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/exact_support.hpp"

namespace present {
namespace {

TEST(Wrapped, BreaksBetweenWordsAndNeverInsideOne) {
    EXPECT_EQ(wrapped("The left half is I, so the right half is the inverse.", 2, 0),
              "  The left half is I, so the right half is the inverse.\n");
    EXPECT_EQ(wrapped("The left half is I, so the right half is the inverse.", 2, 24),
              "  The left half is I, so\n"
              "  the right half is the\n"
              "  inverse.\n");
    // Exactly the width fits; a word longer than the width stands alone.
    EXPECT_EQ(wrapped("ab cd", 0, 5), "ab cd\n");
    EXPECT_EQ(wrapped("ab 1234567/89 cd", 2, 8), "  ab\n  1234567/89\n  cd\n");
}

// "  det = 1*C(1,1) + 2*C(1,2) + 3*C(1,3)", breakable before each sign.
Band sumBand() {
    Band band;
    band.text("  det = 1*C(1,1)");
    for (const char* term : {"2*C(1,2)", "3*C(1,3)"}) {
        band.breakable(8);
        band.text(std::string{" + "} + term);
    }
    return band;
}

std::string laidOut(const Band& band, std::size_t width) {
    std::string out;
    band.appendTo(out, width);
    return out;
}

TEST(BandWidth, ASumGoesOnUnderItsStartWithItsNextSign) {
    const Band band = sumBand();
    EXPECT_EQ(laidOut(band, 0), "  det = 1*C(1,1) + 2*C(1,2) + 3*C(1,3)\n");
    EXPECT_EQ(laidOut(band, 38), laidOut(band, 0));
    EXPECT_EQ(laidOut(band, 37),
              "  det = 1*C(1,1) + 2*C(1,2)\n"
              "        + 3*C(1,3)\n");
    // A part wider than the width stays whole, on a line of its own.
    EXPECT_EQ(laidOut(band, 10),
              "  det = 1*C(1,1)\n"
              "        + 2*C(1,2)\n"
              "        + 3*C(1,3)\n");
}

TEST(BandWidth, MatricesMoveWithTheirPartAndKeepTwoBlanksBetweenCells) {
    Band band;
    band.text("  C(1,1) = +");
    band.matrix(exact::test::matrixOf({{"5", "1/2"}, {"8", "9"}}));
    band.breakable(9);
    band.text(" = +(5*9 - (1/2)*8) = 41");
    EXPECT_EQ(laidOut(band, 0),
              "  C(1,1) = +| 5  1/2 | = +(5*9 - (1/2)*8) = 41\n"
              "            | 8    9 |\n");
    EXPECT_EQ(laidOut(band, 40),
              "  C(1,1) = +| 5  1/2 |\n"
              "            | 8    9 |\n"
              "         = +(5*9 - (1/2)*8) = 41\n");
}

// "    = +(2*((-4)*(-4) - (-2)*7) + 3*5)": the bracketed rule marked, so
// that its minus goes on under its own first product.
Band nestedBand() {
    Band band;
    band.text("    = +(2*");
    band.text("(");
    band.mark();
    band.text("(-4)*(-4)");
    band.breakableUnderMark();
    band.text(" - (-2)*7)");
    band.breakable(8);
    band.text(" + 3*5)");
    return band;
}

TEST(BandWidth, ABreakInsideBracketsGoesOnUnderItsOwnBracket) {
    const Band band = nestedBand();
    EXPECT_EQ(laidOut(band, 0), "    = +(2*((-4)*(-4) - (-2)*7) + 3*5)\n");
    // Under the inner bracket's first product, not under the outer sum's
    // start (column 8), where it would read as an outer term.
    EXPECT_EQ(laidOut(band, 24),
              "    = +(2*((-4)*(-4)\n"
              "           - (-2)*7)\n"
              "        + 3*5)\n");
}

TEST(BandWidth, AProductBreaksAtItsTimesOnlyWhereTheRestThenFits) {
    Band band;
    band.text("  det = 123456789012345678901234567890");
    band.breakable(8, true);
    band.text("*C(1,1)");
    band.breakable(8);
    band.text(" + 2*C(1,2)");
    EXPECT_EQ(laidOut(band, 40),
              "  det = 123456789012345678901234567890\n"
              "        *C(1,1) + 2*C(1,2)\n");
    // Nowhere to go that fits: the product stays whole on its line.
    Band wide;
    wide.text("  det = 1");
    wide.breakable(8, true);
    wide.text("*" + std::string(40, '7'));
    EXPECT_EQ(laidOut(wide, 40), "  det = 1*" + std::string(40, '7') + "\n");
}

TEST(BandWidth, NoBlankLineWhenNothingFollowsAWideMatrix) {
    Band band;
    band.text("  C(1,1) = +");
    band.matrix(exact::test::matrixOf({{"1234567890", "2"}, {"3", "4"}}));
    band.breakable(9);  // the working goes on below, in lines of its own
    EXPECT_EQ(laidOut(band, 20),
              "  C(1,1) = +| 1234567890  2 |\n"
              "            |          3  4 |\n");
}

TEST(BlockWidth, GroupsOfWholeColumnsKeepTheBarWhereItFalls) {
    exact::Block b{2, 4};
    const std::vector<std::vector<int>> cells = {{1, 20, 1, 0}, {3, 4, 0, 1}};
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 4; ++j) b(i, j) = cells[i - 1][j - 1];
    EXPECT_EQ(blockRows(b, 2, 0),
              (std::vector<std::string>{"  1  20  |  1  0", "  3   4  |  0  1"}));
    EXPECT_EQ(blockRows(b, 2, 16), blockRows(b, 2, 0));
    EXPECT_EQ(blockRows(b, 2, 15),
              (std::vector<std::string>{"Columns 1 to 3:", "  1  20  |  1", "  3   4  |  0",
                                        "Columns 4 to 4:", "  0", "  1"}));
    EXPECT_EQ(blockRows(b, 2, 9),
              (std::vector<std::string>{"Columns 1 to 2:", "  1  20", "  3   4",
                                        "Columns 3 to 4:", "  |  1  0", "  |  0  1"}));
}

}  // namespace
}  // namespace present
