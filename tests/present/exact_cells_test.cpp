// The exact cells: lowest terms, the sign on the numerator, columns as wide as their widest cell.
#include "present/exact_cells.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/capture.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

std::string printed(const Matrix& m) {
    return testing_support::captured([&](std::FILE* out) { present::printExactRows(m, out); });
}

TEST(ExactCells, SmallIntegersReadLikeThePlainLayoutWithoutDecimals) {
    EXPECT_EQ(printed(test::matrixOf({{"1", "2"}, {"3", "-4"}})),
              "      1       2 \n"
              "      3      -4 \n");
}

// A column after another whose widest cell fills it takes a blank more,
// so that cells are always two blanks apart.
TEST(ExactCells, EachColumnIsAsWideAsItsWidestCell) {
    const Matrix m = test::matrixOf(
        {{"1/378000", "-6/4", "0"}, {"2", "12345678901", "-0"}, {"-1", "1", "10/4"}});
    EXPECT_EQ(printed(m),
              "1/378000 "
              "        -3/2 "
              "      0 \n"
              "       2 "
              " 12345678901 "
              "      0 \n"
              "      -1 "
              "           1 "
              "    5/2 \n");
    // Two cells of seven characters, which one blank would make read as
    // the mixed number 1234567 1/22222.
    EXPECT_EQ(printed(test::matrixOf({{"1234567", "1/22222"}, {"3", "4"}})),
              "1234567  1/22222 \n"
              "      3        4 \n");
}

TEST(ExactCells, NothingForAMatrixWithoutEntries) {
    EXPECT_EQ(printed(Matrix{0}), "");
    EXPECT_EQ(printed(Matrix{-2}), "");
}

}  // namespace
}  // namespace exact

namespace exact {
namespace {

std::string printedAt(const Matrix& m, std::size_t width) {
    return testing_support::captured(
        [&](std::FILE* out) { present::printExactRows(m, out, width); });
}

// A row that fits, its blank at the end counted, is printed as without a
// width; one column more than fits starts a group, and a cell wider than
// the width stays whole in a group of its own.
TEST(ExactCellsWidth, RowsTooWideGoIntoGroupsOfWholeColumns) {
    const Matrix m =
        test::matrixOf({{"1", "-1/3", "12345678901"}, {"2", "5", "0"}, {"0", "0", "-1"}});
    const std::string whole = printedAt(m, 0);
    EXPECT_EQ(printedAt(m, 29), whole);  // 8 + 8 + 1 + 12 columns
    EXPECT_EQ(printedAt(m, 28),
              "Columns 1 to 2:\n"
              "      1    -1/3 \n"
              "      2       5 \n"
              "      0       0 \n"
              "Columns 3 to 3:\n"
              "12345678901 \n"
              "          0 \n"
              "         -1 \n");
    EXPECT_EQ(printedAt(m, 5),
              "Columns 1 to 1:\n      1 \n      2 \n      0 \n"
              "Columns 2 to 2:\n   -1/3 \n      5 \n      0 \n"
              "Columns 3 to 3:\n12345678901 \n          0 \n         -1 \n");
}

}  // namespace
}  // namespace exact
