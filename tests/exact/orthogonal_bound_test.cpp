// The bound on |det B| after Gram-Schmidt: never below |det B|, never above Hadamard's, and close.
#include "exact/orthogonal_bound.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exact/estimate.hpp"
#include "exact/matrix.hpp"
#include "tests/support/exact_generators.hpp"

namespace exact {
namespace {

// B's entries as words, row by row; every case here has word entries.
std::vector<std::int64_t> wordsOf(const Matrix& m) {
    std::vector<std::int64_t> words;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) words.push_back(std::stoll(text(m(i, j))));
    }
    return words;
}

Matrix randomMatrix(int n, int largest, std::mt19937& random) {
    std::uniform_int_distribution<int> entry(-largest, largest);
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = entry(random);
    }
    return m;
}

struct Case {
    std::string name;
    Matrix matrix;
    Rational determinant;
    double tight;  // the most bits a column the bound may be above |det B|
};

std::vector<Case> cases() {
    std::mt19937 random(61);
    std::vector<Case> all;
    for (const int n : {2, 10, 40, 90}) {
        Matrix m = randomMatrix(n, 9, random);
        const Rational d = determinant(m);
        all.push_back({"entries -9..9, order " + std::to_string(n), std::move(m), d, 0.1});
    }
    // Unimodular factors with entries up to 10^4 make columns that are
    // nearly parallel: the floating-point work loses most of its digits,
    // and its error term keeps the bound above |det B|; the bound need not
    // be close there, only true.
    const Integer wide = 10000;
    for (const auto& [n, invariants] : std::vector<std::pair<int, std::vector<Integer>>>{
             {6, {1}}, {12, {2, 6}}, {30, {3, 9, 27}}}) {
        const test::Generated g = test::withSmithForm(
            {.order = n, .invariants = invariants, .wordEntries = true, .mix = wide}, random);
        all.push_back({"nearly parallel columns, order " + std::to_string(n), g.matrix,
                       g.determinant, std::numeric_limits<double>::infinity()});
    }
    // det = (a² - (a² - 1))·1000: the second column is nearly the first,
    // and what is left of it after Gram-Schmidt, 2^-40 or so, is far below
    // the rounding of its sums (2^-13), which may well cancel it to 0: only
    // the error term keeps its bound, and the product, above 1000.
    for (const Integer& a :
         std::vector<Integer>{power(2, 40), power(2, 40) + 12345, power(2, 45) - 1}) {
        Matrix three{3};
        three(1, 1) = a, three(1, 2) = a + 1, three(2, 1) = a - 1, three(2, 2) = a;
        three(3, 3) = 1000;
        all.push_back({"nearly equal columns of about " + text(Rational{a}), three, 1000,
                       std::numeric_limits<double>::infinity()});
    }
    return all;
}

TEST(OrthogonalBound, LiesBetweenTheDeterminantAndHadamardsBound) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto n = static_cast<std::size_t>(c.matrix.order());
        const std::vector<std::int64_t> words = wordsOf(c.matrix);
        const double bound = orthogonalDeterminantBits(words, n);
        const double hadamard = determinantBits(words, n).determinant;
        const double exact = isZero(c.determinant) ? 0 : log2Magnitude(numeratorOf(c.determinant));
        EXPECT_GE(bound, exact);
        if (std::isinf(c.tight)) continue;
        EXPECT_LE(bound, exact + 1 + c.tight * static_cast<double>(n));
        EXPECT_LE(bound, hadamard + 1e-9);
    }
}

// Words from 2^53 on are not all doubles: such a B gives no bound, and
// keeps Hadamard's; one just below still gets one, here as good as
// Hadamard's (the columns are orthogonal), with its bit of margin.
TEST(OrthogonalBound, GivesNoneWhereTheEntriesAreNotAllDoubles) {
    const std::int64_t edge = std::int64_t{1} << 53;
    for (const std::int64_t corner : {edge, -edge, edge + 1}) {
        EXPECT_TRUE(std::isinf(orthogonalDeterminantBits({corner, 0, 0, 1}, 2))) << corner;
    }
    EXPECT_NEAR(orthogonalDeterminantBits({edge - 1, 0, 0, edge - 1}, 2), 2 * 53 + 1, 1e-6);
}

}  // namespace
}  // namespace exact
