// The records of the working: the three ways to the results agree, each record's memory estimate
// covers what it holds, and the text of a few small records is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "exact/estimate.hpp"
#include "exact/matrix.hpp"
#include "exact/steps.hpp"
#include "present/steps_text.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::matrixOf;
using test::randomMatrix;

// What a number of a record holds: its place and the heap blocks of its
// parts' limbs, as a 64-bit C library hands them out (a header word, a
// multiple of 16 bytes, 32 at least). Counted even for a number kept in
// its place, as small ones are in Boost's.
std::size_t held(const Integer& x) {
    const double limbBits = sizeof(Limb) * CHAR_BIT;
    const auto limbs =
        static_cast<std::size_t>(std::ceil(std::max(log2Magnitude(x), 1.0) / limbBits));
    return std::max<std::size_t>(32, (limbs * sizeof(Limb) + 8 + 15) / 16 * 16);
}
std::size_t held(const Rational& q) {
    return sizeof(Rational) + held(numeratorOf(q)) + held(denominatorOf(q));
}
std::size_t held(const Matrix& m) {
    std::size_t bytes = 0;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) bytes += held(m(i, j));
    }
    return bytes;
}
std::size_t held(const Block& b) {
    std::size_t bytes = 0;
    for (int i = 1; i <= b.rows(); ++i) {
        for (int j = 1; j <= b.columns(); ++j) bytes += held(b(i, j));
    }
    return bytes;
}
std::size_t held(const Solution& s) {
    std::size_t bytes = held(s.determinant);
    if (s.inverse) bytes += held(s.inverse->adjugate) + held(s.inverse->inverse);
    return bytes;
}
std::size_t held(const Expansion& e) {
    std::size_t bytes = held(e.matrix) + held(e.value);
    for (const Term& t : e.terms) bytes += held(t.entry) + held(t.minor.front());
    return bytes;
}
std::size_t held(const CofactorSteps& s) {
    std::size_t bytes = held(s.result);
    for (const Rational& q : s.rowOne) bytes += held(q);
    for (const auto* row : {&s.firstRow, &s.otherRows}) {
        for (const Cofactor& c : *row) bytes += held(c.minor) + held(c.value);
    }
    if (s.cofactors) bytes += held(*s.cofactors);
    return bytes;
}
std::size_t held(const RowSteps& s) {
    std::size_t bytes = held(s.result);
    if (s.start) bytes += held(*s.start);
    for (const Rational& p : s.pivots) bytes += held(p);
    for (const PivotColumn& c : s.columns) {
        bytes += held(c.pivot);
        for (const RowOperation& op : c.operations) bytes += held(op.factor);
        if (c.after) bytes += held(*c.after);
    }
    return bytes;
}

// Entries of `digits` digits, random in their last ones.
Matrix longEntries(int n, unsigned digits, std::mt19937& random) {
    std::uniform_int_distribution<int> small(-9, 9);
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = Rational{power(10, digits) + small(random)};
    }
    return m;
}

// Matrices of every order the records are kept for: small integers,
// fractions, long numbers, and singular ones (a row repeated).
std::vector<Matrix> matrices(int highest) {
    std::mt19937 random(29);
    std::vector<Matrix> all;
    for (int n = 1; n <= highest; ++n) {
        all.push_back(randomMatrix(n, random, 1));
        all.push_back(randomMatrix(n, random, 12));
        all.push_back(longEntries(n, 120, random));
        Matrix singular = randomMatrix(n, random, 5);
        for (int j = 1; j <= n && n > 1; ++j) singular(n, j) = singular(1, j);
        all.push_back(std::move(singular));
    }
    return all;
}

std::string orderOf(const Matrix& m) {
    return "order " + std::to_string(m.order());
}

TEST(StepsRecords, ReachTheResultsOfTheEngine) {
    for (const Matrix& m : matrices(kCofactorStepsOrder)) {
        const Solution s = solve(m);
        for (const Wanted wanted : {Wanted::determinant, Wanted::inverse}) {
            const CofactorSteps c = cofactorSteps(m, wanted);
            const RowSteps r = rowSteps(m, wanted);
            EXPECT_EQ(c.result.determinant, s.determinant) << orderOf(m);
            EXPECT_EQ(r.result.determinant, s.determinant) << orderOf(m);
            const bool inverse = wanted == Wanted::inverse && s.inverse;
            ASSERT_EQ(c.result.inverse.has_value(), inverse) << orderOf(m);
            ASSERT_EQ(r.result.inverse.has_value(), inverse) << orderOf(m);
            if (!inverse) continue;
            EXPECT_EQ(test::textsOf(c.result.inverse->inverse), test::textsOf(s.inverse->inverse));
            EXPECT_EQ(test::textsOf(r.result.inverse->adjugate),
                      test::textsOf(s.inverse->adjugate));
            EXPECT_EQ(test::textsOf(c.result.inverse->adjugate),
                      test::textsOf(s.inverse->adjugate));
        }
    }
}

// The guard of each record asks for its count of numbers at the most one
// of them takes: never less than what the finished record holds.
TEST(StepsRecords, EstimatesCoverWhatTheRecordsHold) {
    for (const Matrix& m : matrices(kRowStepsOrder)) {
        const std::size_t number = workingNumberBytes(m);
        for (const Wanted wanted : {Wanted::determinant, Wanted::inverse}) {
            const std::string name = orderOf(m) + (wanted == Wanted::inverse ? ", inverse" : "");
            EXPECT_GE(rowStepsNumbers(m.order(), wanted) * number, held(rowSteps(m, wanted)))
                << "rows, " << name;
            if (m.order() > kCofactorStepsOrder) continue;
            EXPECT_GE(cofactorStepsNumbers(m.order(), wanted) * number,
                      held(cofactorSteps(m, wanted)))
                << "cofactors, " << name;
        }
    }
}

// Exact texts of small records, so that a fault of the layout shows here
// rather than only in a terminal session.
TEST(StepsText, SmallRecordsAreLaidOutExactly) {
    const Matrix m = matrixOf({{"2", "1"}, {"4", "3"}});
    EXPECT_EQ(present::rowStepsText(rowSteps(m, Wanted::determinant)),
              "Determinant by reduction to upper triangular form:\n"
              "  Column 1: pivot 2 in row 1\n"
              "    R2 <- R2 - 2*R1\n"
              "      2  1\n"
              "      0  1\n"
              "  Column 2: pivot 1 in row 2\n"
              "  The determinant is the product of the diagonal, its sign changed for each row "
              "swap:\n"
              "  det = 2*1 = 2\n");
    const Matrix swapped = matrixOf({{"0", "1"}, {"1", "0"}});
    EXPECT_EQ(present::rowStepsText(rowSteps(swapped, Wanted::inverse)),
              "Gauss-Jordan elimination on [A | I]:\n"
              "      0  1  |  1  0\n"
              "      1  0  |  0  1\n"
              "  Column 1: pivot 1 in row 2\n"
              "    R1 <-> R2\n"
              "      1  0  |  0  1\n"
              "      0  1  |  1  0\n"
              "  Column 2: pivot 1 in row 2\n"
              "  Dividing a row by its pivot divides the determinant by that pivot, so the "
              "determinant is the product of the pivots, its sign changed for each row "
              "swap:\n"
              "  det = (-1)^1 * 1*1 = -1\n"
              "  The left half is I, so the right half is the inverse.\n");
    const Matrix singular = matrixOf({{"1", "2"}, {"2", "4"}});
    EXPECT_EQ(present::rowStepsText(rowSteps(singular, Wanted::inverse)),
              "Gauss-Jordan elimination on [A | I]:\n"
              "      1  2  |  1  0\n"
              "      2  4  |  0  1\n"
              "  Column 1: pivot 1 in row 1\n"
              "    R2 <- R2 - 2*R1\n"
              "      1  2  |   1  0\n"
              "      0  0  |  -2  1\n"
              "  Column 2: no pivot, every entry from row 2 down is 0: det = 0 and there is no "
              "inverse.\n");
}

}  // namespace
}  // namespace exact
