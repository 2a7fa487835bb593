// The inverse by adjugate: its bits, what it prints, and its zero-determinant guard.
#include "matrix/inverse.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <new>

#include "present/print_matrix.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/matrices.hpp"

namespace {

using testing_support::bitRows;
using testing_support::bits;
using testing_support::captured;
using testing_support::matrixOf;
using Rows = std::vector<std::vector<float>>;

struct Outcome {
    std::optional<mat::Matrix> result;
    std::string printed;
};

class InverseTest : public ::testing::Test {
protected:
    void TearDown() override { mat::fractionMode = false; }

    static Outcome invert(const mat::Matrix& m, int n) {
        Outcome o;
        o.printed = captured([&](std::FILE* out) { o.result = mat::inverse(m, n, out); });
        return o;
    }
};

TEST_F(InverseTest, TwoByTwoPrintsTheAdjugateThenTheHeading) {
    const mat::Matrix m = matrixOf({{1, 2}, {3, 4}});
    const Outcome o = invert(m, 2);
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.printed,
              "\nDeterm*(Matrix ^ -1):\n   4.00   -2.00 \n  -3.00    1.00 \n\n\nMatrix ^ -1:\n");
    EXPECT_EQ(bitRows(*o.result, 2), bitRows(matrixOf({{-2, 1}, {1.5f, -0.5f}}), 2));
}

TEST_F(InverseTest, OrderOneHasTheAdjugateOne) {
    for (const auto& [entry, inv] : {std::pair{4.0f, 0.25f}, std::pair{-2.0f, -0.5f}}) {
        const Outcome o = invert(matrixOf({{entry}}), 1);
        ASSERT_TRUE(o.result);
        EXPECT_EQ(o.printed, "\nDeterm*(Matrix ^ -1):\n   1.00 \n\n\nMatrix ^ -1:\n");
        EXPECT_EQ(bits((*o.result)(1, 1)), bits(inv));
    }
}

TEST_F(InverseTest, ZeroMinorsAtOddPositionsAreNegativeZeros) {
    const Outcome swap = invert(matrixOf({{0, 1}, {1, 0}}), 2);
    ASSERT_TRUE(swap.result);
    EXPECT_EQ(swap.printed,
              "\nDeterm*(Matrix ^ -1):\n   0.00   -1.00 \n  -1.00    0.00 \n\n\nMatrix ^ -1:\n");
    EXPECT_EQ(bitRows(*swap.result, 2), bitRows(matrixOf({{-0.0f, 1}, {1, -0.0f}}), 2));

    const Outcome perm = invert(matrixOf({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}), 3);
    ASSERT_TRUE(perm.result);
    EXPECT_EQ(perm.printed,
              "\nDeterm*(Matrix ^ -1):\n   0.00   -0.00   -1.00 \n  -0.00   -1.00   -0.00 \n"
              "  -1.00   -0.00    0.00 \n\n\nMatrix ^ -1:\n");
    EXPECT_EQ(bitRows(*perm.result, 3),
              bitRows(matrixOf({{-0.0f, 0, 1}, {0, 1, 0}, {1, 0, -0.0f}}), 3));
}

TEST_F(InverseTest, NearlySingularMatrixStillInverts) {
    const Outcome o = invert(matrixOf({{0.1f, 0.2f}, {0.3f, 0.6f}}), 2);
    ASSERT_TRUE(o.result);
    EXPECT_EQ(bitRows(*o.result, 2),
              bitRows(matrixOf({{-671088640, 223696208}, {335544320, -111848104}}), 2));
    EXPECT_EQ(o.printed,
              "\nDeterm*(Matrix ^ -1):\n   0.60   -0.20 \n  -0.30    0.10 \n\n\nMatrix ^ -1:\n");
}

TEST_F(InverseTest, QuotientsBeyondTheFloatRangeBecomeInfinite) {
    // A subnormal determinant against a minor of 1: 1 / 1e-39 leaves the float range.
    const mat::Matrix m = matrixOf({{1, 0}, {0, 1e-39f}});
    const Outcome o = invert(m, 2);
    ASSERT_TRUE(o.result);
    EXPECT_EQ(bitRows(*o.result, 2),
              bitRows(matrixOf({{1, -0.0f}, {-0.0f, std::numeric_limits<float>::infinity()}}), 2));
    const std::string cells = captured([&](std::FILE* out) {
        present::printMatrix(*o.result, 2, false, out);
        present::printMatrix(*o.result, 2, true, out);
    });
    EXPECT_EQ(cells, "   1.00   -0.00 \n  -0.00     inf \n\n1   0   \n0   n/a   \n\n");
}

TEST_F(InverseTest, InvalidQuotientIsTheNegativeDefaultNanEverywhere) {
    // Both products of the first row overflow: the determinant and the
    // minors of the second row are infinite, and inf / inf is invalid.
    const float inf = std::numeric_limits<float>::infinity();
    const mat::Matrix m = matrixOf({{inf, 0}, {0, 2}});
    const Outcome o = invert(m, 2);
    ASSERT_TRUE(o.result);
    EXPECT_EQ(bits((*o.result)(2, 2)), 0xFFC00000u);
    EXPECT_EQ(bits((*o.result)(1, 1)), bits(0.0f));
}

TEST_F(InverseTest, ZeroDeterminantWritesTheMessageAndGivesNoMatrix) {
    const mat::Matrix singular = matrixOf({{1, 2}, {2, 4}});
    const mat::Matrix empty = mat::allocMatrix(0);
    const mat::Matrix none = mat::allocMatrix(-1);
    for (const auto& [m, n] :
         {std::pair{&singular, 2}, std::pair{&empty, 0}, std::pair{&none, -1}}) {
        const Outcome o = invert(*m, n);
        EXPECT_FALSE(o.result) << "order " << n;
        EXPECT_EQ(o.printed, "\nDeterm of the source matrix is zero.\n") << "order " << n;
    }
}

TEST_F(InverseTest, FractionModeGivesTheSameBitsAndOnlyTheHeading) {
    const mat::Matrix m = matrixOf({{2, -1, 0.5f}, {0.25f, 3, 7}, {1, 1, -4}});
    const auto before = bitRows(m, 3);
    const Outcome plain = invert(m, 3);
    mat::fractionMode = true;
    const Outcome fractions = invert(m, 3);
    ASSERT_TRUE(plain.result && fractions.result);
    EXPECT_EQ(bitRows(*fractions.result, 3), bitRows(*plain.result, 3));
    EXPECT_EQ(fractions.printed, "\nMatrix ^ -1:\n");
    EXPECT_NE(plain.printed.find("Determ*(Matrix ^ -1):"), std::string::npos);
    EXPECT_EQ(bitRows(m, 3), before) << "the source matrix is left unchanged";
}

TEST_F(InverseTest, RefusesAnOrderWhoseTablesCannotFitBeforePrintingAnything) {
    const mat::Matrix m = mat::allocMatrix(40);
    std::string printed = captured(
        [&](std::FILE* out) { EXPECT_THROW((void)mat::inverse(m, 40, out), std::bad_alloc); });
    EXPECT_EQ(printed, "");
}

TEST(Power, RepeatedMultiplication) {
    EXPECT_EQ(mat::power(-1.0f, 0), 1.0f);
    EXPECT_EQ(mat::power(-1.0f, -3), 1.0f);
    EXPECT_EQ(bits(mat::power(-1.0f, 3)), bits(-1.0f));
    EXPECT_EQ(bits(mat::power(-1.0f, 8)), bits(1.0f));
    EXPECT_EQ(mat::power(2.0f, 10), 1024.0f);
}

}  // namespace
