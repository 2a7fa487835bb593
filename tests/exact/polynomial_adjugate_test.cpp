// The adjugate of a matrix of polynomials by values at points: adj(A)·A = det(A)·I exactly over
// polynomials, and each entry the cofactor the definition gives, also where det has roots among
// the points the interpolation would take first.
#include "exact/polynomial_adjugate.hpp"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::poly;
using test::randomPolynomialMatrix;

PolynomialMatrix product(const PolynomialMatrix& a, const PolynomialMatrix& b) {
    const int n = a.rows();
    PolynomialMatrix p{n, n};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) p(i, j) += a(i, k) * b(k, j);
    return p;
}

// The cofactor (-1)^(i+j)·det of m without row i and column j, by the
// expansion over polynomials: the literal definition.
Polynomial cofactor(const PolynomialMatrix& m, int i, int j) {
    const int n = m.rows();
    PolynomialMatrix minor{n - 1, n - 1};
    for (int r = 1, mr = 1; r <= n; ++r) {
        if (r == i) continue;
        for (int c = 1, mc = 1; c <= n; ++c)
            if (c != j) minor(mr, mc++) = m(r, c);
        ++mr;
    }
    const Polynomial d = n == 1 ? Polynomial{Rational{1}} : determinantByCofactors(minor);
    return (i + j) % 2 == 0 ? d : -d;
}

void expectAdjugateLaw(const PolynomialMatrix& m, const PolynomialSolution& s) {
    const int n = m.rows();
    ASSERT_TRUE(s.adjugate.has_value());
    const PolynomialMatrix left = product(*s.adjugate, m);
    const PolynomialMatrix right = product(m, *s.adjugate);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const Polynomial expected = i == j ? s.determinant : Polynomial{};
            EXPECT_EQ(left(i, j), expected) << "adj(A)A at " << i << "," << j;
            EXPECT_EQ(right(i, j), expected) << "A adj(A) at " << i << "," << j;
        }
    }
}

TEST(PolynomialAdjugate, TimesTheMatrixGivesTheDeterminantOnRandomMatrices) {
    std::mt19937 random(43);
    for (int n = 1; n <= 6; ++n) {
        for (int degree = 0; degree <= 2; ++degree) {
            const PolynomialMatrix m = randomPolynomialMatrix(n, degree, random);
            const PolynomialSolution s = solvePolynomial(m);
            SCOPED_TRACE(testing::Message() << "order " << n << ", degree " << degree);
            EXPECT_EQ(s.determinant, determinantByCofactors(m));
            if (s.determinant.isZero()) continue;
            expectAdjugateLaw(m, s);
            if (n <= 4) {
                for (int i = 1; i <= n; ++i)
                    for (int j = 1; j <= n; ++j) EXPECT_EQ((*s.adjugate)(j, i), cofactor(m, i, j));
            }
        }
    }
}

// det = x(x - 1)(x + 1)(x - 2): zero at the first four points of the
// interpolation's list, which the adjugate must step over.
TEST(PolynomialAdjugate, StepsOverThePointsWhereTheDeterminantVanishes) {
    PolynomialMatrix m{4, 4};
    m(1, 1) = poly({0, 1});
    m(2, 2) = poly({-1, 1});
    m(3, 3) = poly({1, 1});
    m(4, 4) = poly({-2, 1});
    m(1, 4) = poly({3, 0, 1});
    m(3, 2) = poly({5});
    const PolynomialSolution s = solvePolynomial(m);
    EXPECT_EQ(s.determinant, poly({0, 1}) * poly({-1, 1}) * poly({1, 1}) * poly({-2, 1}));
    expectAdjugateLaw(m, s);
}

// A determinant that is a number: the adjugate of [1 x; 0 1] is [1 -x; 0 1].
// A determinant that is 0 has no adjugate in the record.
TEST(PolynomialAdjugate, KnownResults) {
    PolynomialMatrix m{2, 2};
    m(1, 1) = poly({1});
    m(1, 2) = poly({0, 1});
    m(2, 2) = poly({1});
    const PolynomialSolution s = solvePolynomial(m);
    ASSERT_TRUE(s.adjugate);
    EXPECT_EQ(s.determinant, poly({1}));
    EXPECT_EQ((*s.adjugate)(1, 2), poly({0, -1}));
    EXPECT_EQ((*s.adjugate)(1, 1), poly({1}));
    EXPECT_EQ((*s.adjugate)(2, 1), Polynomial{});

    m(2, 1) = poly({0, 1});
    m(2, 2) = poly({0, 0, 1});
    m(1, 2) = poly({0, 1});
    const PolynomialSolution singular = solvePolynomial(m);  // [1 x; x x^2]
    EXPECT_TRUE(singular.determinant.isZero());
    EXPECT_FALSE(singular.adjugate);
}

}  // namespace
}  // namespace exact
