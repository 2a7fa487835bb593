// The inverse by adjugate: the determinant, adjugate and inverse it returns, bit for bit.
#include "matrix/inverse.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "matrix/determinant.hpp"
#include "tests/support/matrices.hpp"

namespace {

using testing_support::bitRows;
using testing_support::bits;
using testing_support::matrixOf;
using Rows = std::vector<std::vector<float>>;

// One matrix and the three results expected of it, compared as bit patterns.
struct Case {
    std::string name;
    Rows source;
    float determinant;
    Rows adjugate;
    Rows inverse;
};

const float kInf = std::numeric_limits<float>::infinity();

const Case kCases[] = {
    {"two by two", {{1, 2}, {3, 4}}, -2, {{4, -2}, {-3, 1}}, {{-2, 1}, {1.5f, -0.5f}}},
    // The minor of the single entry is empty: the adjugate is 1.
    {"order one", {{4}}, 4, {{1}}, {{0.25f}}},
    {"order one, negative", {{-2}}, -2, {{1}}, {{-0.5f}}},
    // A zero minor at an odd position is -1 times +0: a negative zero.
    {"swap", {{0, 1}, {1, 0}}, -1, {{0, -1}, {-1, 0}}, {{-0.0f, 1}, {1, -0.0f}}},
    {"reversal",
     {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
     -1,
     {{0, -0.0f, -1}, {-0.0f, -1, -0.0f}, {-1, -0.0f, 0}},
     {{-0.0f, 0, 1}, {0, 1, 0}, {1, 0, -0.0f}}},
    // The determinant's running sum leaves a rounding error, not zero:
    // -8.940697e-10, the float with these bits.
    {"nearly singular",
     {{0.1f, 0.2f}, {0.3f, 0.6f}},
     testing_support::fromBits(0xB075C290u),
     {{0.6f, -0.2f}, {-0.3f, 0.1f}},
     {{-671088640, 223696208}, {335544320, -111848104}}},
    // A subnormal determinant against a minor of 1: 1 / 1e-39 leaves the float range.
    {"quotient beyond the float range",
     {{1, 0}, {0, 1e-39f}},
     1e-39f,
     {{1e-39f, -0.0f}, {-0.0f, 1}},
     {{1, -0.0f}, {-0.0f, kInf}}},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class InverseResult : public ::testing::TestWithParam<Case> {};

TEST_P(InverseResult, DeterminantAdjugateAndInverseBits) {
    const Case& c = GetParam();
    const int n = static_cast<int>(c.source.size());
    const mat::Matrix m = matrixOf(c.source);
    const auto before = bitRows(m, n);
    const auto inv = mat::inverse(m, n);
    ASSERT_TRUE(inv);
    EXPECT_EQ(bits(inv->determinant), bits(c.determinant));
    EXPECT_EQ(bitRows(inv->adjugate, n), bitRows(matrixOf(c.adjugate), n));
    EXPECT_EQ(bitRows(inv->inverse, n), bitRows(matrixOf(c.inverse), n));
    EXPECT_EQ(bitRows(m, n), before) << "the source matrix is left unchanged";
}

INSTANTIATE_TEST_SUITE_P(Matrices, InverseResult, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(Inverse, DeterminantIsTheDeterminantProgramsBits) {
    const mat::Matrix m = matrixOf({{2, -1, 0.5f}, {0.25f, 3, 7}, {1, 1, -4}});
    const auto inv = mat::inverse(m, 3);
    ASSERT_TRUE(inv);
    EXPECT_EQ(bits(inv->determinant), bits(mat::determinant(m, 3)));
}

TEST(Inverse, InvalidQuotientIsTheNegativeDefaultNanEverywhere) {
    // Both products of the first row overflow: the determinant and the
    // minors of the second row are infinite, and inf / inf is invalid.
    const mat::Matrix m = matrixOf({{kInf, 0}, {0, 2}});
    const auto inv = mat::inverse(m, 2);
    ASSERT_TRUE(inv);
    EXPECT_EQ(bits(inv->inverse(2, 2)), 0xFFC00000u);
    EXPECT_EQ(bits(inv->inverse(1, 1)), bits(0.0f));
}

TEST(Inverse, NoneForAZeroDeterminantOrAnOrderBelowOne) {
    const mat::Matrix singular = matrixOf({{1, 2}, {2, 4}});
    const mat::Matrix zero = matrixOf({{0}});
    const mat::Matrix empty = mat::allocMatrix(0);
    const mat::Matrix none = mat::allocMatrix(-1);
    for (const auto& [m, n] : {std::pair{&singular, 2}, std::pair{&zero, 1}, std::pair{&empty, 0},
                               std::pair{&none, -1}}) {
        EXPECT_FALSE(mat::inverse(*m, n)) << "order " << n;
    }
}

TEST(Inverse, RefusesAnOrderWhoseTablesCannotFit) {
    const mat::Matrix m = mat::allocMatrix(40);
    EXPECT_THROW((void)mat::inverse(m, 40), std::bad_alloc);
}

TEST(Power, RepeatedMultiplication) {
    EXPECT_EQ(mat::power(-1.0f, 0), 1.0f);
    EXPECT_EQ(mat::power(-1.0f, -3), 1.0f);
    EXPECT_EQ(bits(mat::power(-1.0f, 3)), bits(-1.0f));
    EXPECT_EQ(bits(mat::power(-1.0f, 8)), bits(1.0f));
    EXPECT_EQ(mat::power(2.0f, 10), 1024.0f);
}

}  // namespace
