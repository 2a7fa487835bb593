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

TEST(ExactCells, EachColumnIsAsWideAsItsWidestCell) {
    const Matrix m = test::matrixOf(
        {{"1/378000", "-6/4", "0"}, {"2", "12345678901", "-0"}, {"-1", "1", "10/4"}});
    EXPECT_EQ(printed(m),
              "1/378000 "
              "       -3/2 "
              "      0 \n"
              "       2 "
              "12345678901 "
              "      0 \n"
              "      -1 "
              "          1 "
              "    5/2 \n");
}

TEST(ExactCells, NothingForAMatrixWithoutEntries) {
    EXPECT_EQ(printed(Matrix{0}), "");
    EXPECT_EQ(printed(Matrix{-2}), "");
}

}  // namespace
}  // namespace exact
