// The determinant's defined results, compared as bit patterns.
#include "matrix/determinant.hpp"

#include <gtest/gtest.h>

#include <new>

#include "tests/support/matrices.hpp"
#include "tests/support/reference.hpp"

namespace {

using testing_support::bitRows;
using testing_support::bits;
using testing_support::matrixOf;

// Each table row is turned into a matrix, and its determinant is taken twice, by mat::determinant
// and by the reference recursion. Both must give the expected float bit for bit, since comparing
// with == would accept -0.0 for +0.0. The order comes from the number of rows, so a case has to be
// square. The plain tests after the table cover what a square case cannot express: orders below
// one, an order smaller than the matrix, and orders too large to compute.
struct DeterminantCase {
    const char* name;
    std::vector<std::vector<float>> rows;
    float expected;
    // GoogleTest finds this through argument-dependent lookup and prints it for the parameter of a
    // failing case.
    friend void PrintTo(const DeterminantCase& c, std::ostream* out) {
        *out << c.name << ", determinant " << c.expected;
    }
};

class DeterminantTest : public ::testing::TestWithParam<DeterminantCase> {};

TEST_P(DeterminantTest, GivesTheDefinedBitsAndLeavesTheMatrixAlone) {
    const DeterminantCase& c = GetParam();
    const mat::Matrix m = matrixOf(c.rows);
    const int n = static_cast<int>(c.rows.size());
    // The snapshot is taken before either calculation, so the last check covers both of them.
    const auto before = bitRows(m, n);
    EXPECT_EQ(bits(mat::determinant(m, n)), bits(c.expected));
    EXPECT_EQ(bits(reference::determinant(m, n)), bits(c.expected));
    EXPECT_EQ(bitRows(m, n), before);
}

// In the underflow case the product -1e-23 * 1e-23 is -1e-46, less than half the smallest
// subnormal float (about 1.4e-45), so it rounds to -0.0.
INSTANTIATE_TEST_SUITE_P(
    Examples, DeterminantTest,
    ::testing::Values(
        DeterminantCase{"TwoByTwo", {{1, 2}, {3, 4}}, -2.0f},
        // Rounding the running sum to a float after the first term keeps
        // this exactly singular matrix away from zero.
        DeterminantCase{"RoundedRunningSum", {{0.1f, 0.2f}, {0.3f, 0.6f}}, -8.9406971e-10f},
        DeterminantCase{"ExactCancellation", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, +0.0f},
        DeterminantCase{"Decimals",
                        {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}},
                        9.7006563e-09f},
        DeterminantCase{"UnderflowKeepsTheSign", {{-1e-23f, 0}, {0, 1e-23f}}, -0.0f},
        DeterminantCase{"FirstRowOfZeros", {{0, 0, 0}, {1, 2, 3}, {4, 5, 7}}, +0.0f},
        DeterminantCase{"OrderOneIsTheEntryItself", {{-0.0f}}, -0.0f},
        DeterminantCase{"OrderOneSubnormal", {{1e-45f}}, 1e-45f},
        DeterminantCase{"PermutationIsOdd", {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, -1.0f},
        DeterminantCase{"OverflowGoesToInfinity",
                        {{3e38f, -3e38f}, {3e38f, 3e38f}},
                        std::numeric_limits<float>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

// The pattern 0u is +0.0; a result of -0.0 would be 0x80000000 and fail.
TEST(Determinant, OrdersBelowOneArePositiveZeroAndReadNothing) {
    mat::Matrix empty = mat::allocMatrix(0);
    EXPECT_EQ(bits(mat::determinant(empty, 0)), 0u);
    mat::Matrix none = mat::allocMatrix(-3);
    EXPECT_EQ(bits(mat::determinant(none, -3)), 0u);
}

// The block alone gives 1*4 - 2*3 = -2; the 100s around it would show up if the third row or
// column were read.
TEST(Determinant, WorksOnTheTopLeftBlockOfALargerMatrix) {
    const mat::Matrix m = matrixOf({{1, 2, 100}, {3, 4, 100}, {100, 100, 100}});
    EXPECT_EQ(mat::determinant(m, 2), -2.0f);
}

// The matrix is allocated outside the expectations, so the exception has to come from the
// determinant itself.
TEST(Determinant, RefusesAnOrderWhoseTablesCannotFit) {
    const mat::Matrix m = mat::allocMatrix(64);
    EXPECT_THROW((void)mat::determinant(m, 40), std::bad_alloc);
    EXPECT_THROW((void)mat::determinant(m, 64), std::bad_alloc);
}

}  // namespace
