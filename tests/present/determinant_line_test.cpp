// The determinant's line in both modes: exact bytes.
#include "present/determinant_line.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/exact_support.hpp"

namespace {

// Compares the whole returned line, both newlines included, for floats and for exact rationals. A
// float gets three decimals however long its integer part is, and a minus sign survives on zero,
// infinity and NaN.
TEST(DeterminantLine, ThreeDecimalsWithoutWidth) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float d;
        const char* line;
    } rows[] = {
        {-2.0f, "\ndeterm=-2.000\n"},
        {0.0f, "\ndeterm=0.000\n"},
        {-0.0f, "\ndeterm=-0.000\n"},
        {0.0005f, "\ndeterm=0.001\n"},  // the float nearest 0.0005 lies above it
        {123456789.0f, "\ndeterm=123456792.000\n"},
        {-inf, "\ndeterm=-inf\n"},
        {std::copysign(nan, -1.0f), "\ndeterm=-nan\n"},
    };
    for (const auto& row : rows) EXPECT_EQ(present::determinantLine(row.d), row.line) << row.line;
}

TEST(DeterminantLine, ExactValueInLowestTerms) {
    // Entries are counted from 1, and the value given as -2/6 must come back reduced, with no
    // denominator after a whole number.
    const exact::Matrix m = exact::test::matrixOf({{"-2/6", "4"}, {"0", "0"}});
    EXPECT_EQ(present::determinantLine(m(1, 1)), "\ndeterm=-1/3\n");
    EXPECT_EQ(present::determinantLine(m(1, 2)), "\ndeterm=4\n");
}

}  // namespace
