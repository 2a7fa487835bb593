// The exact determinant and inverse: against a literal cofactor expansion, known
// values, and the identities every exact result must satisfy.
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exact/matrix.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::inverseOf;
using test::matrixOf;
using test::randomMatrix;
using test::textsOf;
using Texts = std::vector<std::vector<std::string>>;

// The determinant as the definition gives it, expanded along the first row;
// slow and obviously right, for small orders only.
Rational cofactorExpansion(const Matrix& m) {
    const int n = m.order();
    if (n == 1) return m(1, 1);
    Rational sum = 0;
    for (int col = 1; col <= n; ++col) {
        Matrix minor{n - 1};
        for (int i = 2; i <= n; ++i) {
            for (int j = 1, k = 1; j <= n; ++j)
                if (j != col) minor(i - 1, k++) = m(i, j);
        }
        const Rational term = m(1, col) * cofactorExpansion(minor);
        sum += col % 2 == 1 ? term : Rational{-term};
    }
    return sum;
}

TEST(ExactDeterminant, MatchesTheCofactorExpansionOnRandomMatrices) {
    std::mt19937 random(7);
    for (int n = 1; n <= 6; ++n) {
        for (int round = 0; round < 20; ++round) {
            const Matrix m = randomMatrix(n, random, round % 2 == 0 ? 1 : 12);
            EXPECT_EQ(text(determinant(m)), text(cofactorExpansion(m))) << "order " << n;
        }
    }
}

TEST(ExactDeterminant, KnownValues) {
    const std::vector<std::pair<Texts, std::string>> rows = {
        {{{"5"}}, "5"},
        {{{"-1/3"}}, "-1/3"},
        {{{"1", "2"}, {"3", "4"}}, "-2"},
        // A zero where the first pivot would stand needs a row swap, which negates.
        {{{"0", "1"}, {"1", "0"}}, "-1"},
        {{{"0", "2", "0"}, {"0", "0", "3"}, {"5", "0", "0"}}, "30"},
        {{{"0", "0"}, {"0", "1"}}, "0"},
        {{{"1/10", "1/5"}, {"3/10", "3/5"}}, "0"},
        {{{"1", "1/2", "1/3", "1/4"},
          {"1/2", "1/3", "1/4", "1/5"},
          {"1/3", "1/4", "1/5", "1/6"},
          {"1/4", "1/5", "1/6", "1/7"}},
         "1/6048000"},
    };
    for (const auto& [entries, expected] : rows)
        EXPECT_EQ(text(determinant(matrixOf(entries))), expected);
}

TEST(ExactDeterminant, OrdersBelowOneGiveZeroAsTheFloatDeterminantDoes) {
    EXPECT_EQ(text(determinant(Matrix{0})), "0");
    EXPECT_EQ(text(determinant(Matrix{-3})), "0");
    EXPECT_EQ(Matrix{-3}.order(), 0);
}

TEST(ExactInverse, KnownAdjugatesAndInverses) {
    const Matrix m = matrixOf({{"1", "2"}, {"3", "4"}});
    const Inverse inv = inverseOf(m);
    EXPECT_EQ(textsOf(inv.adjugate), (Texts{{"4", "-2"}, {"-3", "1"}}));
    EXPECT_EQ(textsOf(inv.inverse), (Texts{{"-2", "1"}, {"3/2", "-1/2"}}));
    const Matrix quarter = matrixOf({{"4"}});
    const Inverse q = inverseOf(quarter);
    EXPECT_EQ(textsOf(q.adjugate), (Texts{{"1"}}));
    EXPECT_EQ(textsOf(q.inverse), (Texts{{"1/4"}}));
    const Matrix swap = matrixOf({{"0", "2"}, {"1/3", "0"}});
    EXPECT_EQ(textsOf(inverseOf(swap).inverse), (Texts{{"0", "3"}, {"1/2", "0"}}));
    // Integer rows with a row swap: the adjugate's sign comes from the swap.
    const Inverse swapped = inverseOf(matrixOf({{"0", "2"}, {"3", "4"}}));
    EXPECT_EQ(textsOf(swapped.adjugate), (Texts{{"4", "-2"}, {"-3", "0"}}));
    EXPECT_EQ(textsOf(swapped.inverse), (Texts{{"-2/3", "1/3"}, {"1/2", "0"}}));
}

TEST(ExactSolve, GivesTheDeterminantAndTheInverseOfOneElimination) {
    std::mt19937 random(11);
    for (const int n : {1, 2, 4, 9, 16}) {
        const Matrix m = randomMatrix(n, random, n % 2 == 0 ? 1 : 5);
        const Solution s = solve(m);
        EXPECT_EQ(s.determinant, determinant(m)) << "order " << n;
        ASSERT_TRUE(s.inverse.has_value()) << "order " << n;
        EXPECT_EQ(textsOf(test::product(m, s.inverse->inverse)), textsOf(test::identity(n)));
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                EXPECT_EQ(s.inverse->adjugate(i, j), s.determinant * s.inverse->inverse(i, j));
        }
    }
}

// A singular matrix gives 0 and no inverse, wherever the missing pivot is;
// with a swap the determinant must still not come out as "-0".
TEST(ExactSolve, SingularMatricesGiveZeroAndNoInverse) {
    const std::vector<Texts> rows = {
        {{"0"}},
        {{"0", "0"}, {"0", "1"}},
        {{"0", "1"}, {"0", "2"}},
        {{"1/10", "1/5"}, {"3/10", "3/5"}},
        {{"0", "1", "2"}, {"1", "0", "3"}, {"1", "1", "5"}},  // third row = first + second
        {{"1", "2", "3"}, {"2", "4", "7"}, {"3", "6", "10"}},
    };
    for (const Texts& entries : rows) {
        const Solution s = solve(matrixOf(entries));
        EXPECT_EQ(text(s.determinant), "0");
        EXPECT_FALSE(s.inverse.has_value());
    }
    EXPECT_EQ(text(solve(Matrix{0}).determinant), "0");
    EXPECT_FALSE(solve(Matrix{-2}).inverse.has_value());
}

// A stage does small steps in machine words and large ones in big numbers;
// both must give (pivot·x - a·b) / previous exactly, around every limit of
// the words: 2^62 for each operand and for the quotient, negative and even
// previous pivots, and results that land on either side of a limit.
TEST(EliminationStage, StepsAreExactOnEitherSideOfTheWordLimits) {
    const Integer limit = Integer{1} << 62;
    const std::vector<Integer> magnitudes = {
        0,
        1,
        2,
        3,
        7,
        8,
        1000003,
        Integer{1} << 31,
        (Integer{1} << 61) - 1,
        limit - 1,
        limit,
        limit + 1,
        (Integer{1} << 63) - 1,
        Integer{1} << 64,
        Integer{1} << 100,
    };
    std::mt19937_64 random(62);
    auto pick = [&] {
        Integer v = magnitudes[random() % magnitudes.size()];
        if (random() % 3 == 0) v = (v >> static_cast<unsigned>(random() % 8)) + (random() % 5);
        return random() % 2 == 0 ? v : Integer{-v};
    };
    for (int round = 0; round < 40000; ++round) {
        // previous divides pivot and a, so it divides pivot·x - a·b.
        Integer previous = pick();
        if (previous == 0) previous = random() % 2 == 0 ? 1 : -1;
        const Integer pivot = previous * pick() + (random() % 4 == 0 ? previous : Integer{0});
        const Integer a = previous * pick();
        const Integer b = pick();
        Integer x = pick();
        const Integer expected = (pivot * x - a * b) / previous;
        EliminationStage stage{pivot, previous};
        stage.step(x, a, b);
        ASSERT_EQ(x, expected) << "pivot " << text(pivot) << " a " << text(a) << " b " << text(b)
                               << " previous " << text(previous);
    }
}

// The identities, on random matrices of rising order with and without fractions.
class ExactIdentities : public testing::TestWithParam<int> {};

TEST_P(ExactIdentities, HoldOnRandomMatrices) {
    const int n = GetParam();
    std::mt19937 random(static_cast<unsigned>(n));
    int checked = 0;
    for (int round = 0; round < 6; ++round) {
        const Matrix a = randomMatrix(n, random, round % 2 == 0 ? 1 : 7);
        const Matrix b = randomMatrix(n, random, 3);
        const Rational d = determinant(a);
        EXPECT_EQ(determinant(test::product(a, b)), d * determinant(b)) << "det(AB)";
        Matrix swapped = a;
        for (int j = 1; j <= n && n > 1; ++j) std::swap(swapped(1, j), swapped(n, j));
        EXPECT_EQ(determinant(swapped), n > 1 ? Rational{-d} : d) << "row swap";
        if (d == 0) continue;
        const Inverse inv = inverseOf(a);
        EXPECT_EQ(textsOf(test::product(a, inv.inverse)), textsOf(test::identity(n)));
        EXPECT_EQ(textsOf(test::product(inv.inverse, a)), textsOf(test::identity(n)));
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) EXPECT_EQ(inv.adjugate(i, j), d * inv.inverse(i, j));
        }
        ++checked;
    }
    EXPECT_GT(checked, 3) << "too few regular matrices to check the inverse";
}

INSTANTIATE_TEST_SUITE_P(Orders, ExactIdentities, testing::Values(1, 2, 3, 5, 8, 13, 20),
                         [](const auto& info) { return "Order" + std::to_string(info.param); });

// The memory bound the caller read once is what the matrices are held to:
// the source when it is made, and the two results that solve makes.
TEST(ExactMemoryBound, RefusesMatricesBeyondTheBoundTheCallerGives) {
    constexpr int kOrder = 30;
    constexpr std::size_t kCells = std::size_t{kOrder} * kOrder;
    const std::size_t roomy = std::size_t{64} << 20;
    EXPECT_THROW(Matrix(kOrder, kCells * sizeof(Rational) / 2), std::bad_alloc);
    EXPECT_NO_THROW(Matrix(kOrder, roomy));
    EXPECT_NO_THROW(Matrix(0, 0));

    std::mt19937 random(kOrder);
    const Matrix m = randomMatrix(kOrder, random, 4);
    EXPECT_THROW((void)solve(m, {.memoryBound = kCells * sizeof(Rational) / 2}), std::bad_alloc);
    EXPECT_TRUE(solve(m, {.memoryBound = roomy}).inverse.has_value());
}

}  // namespace
}  // namespace exact
