// Polynomials over the rationals and the determinant of a polynomial matrix: the cofactor
// expansion and the interpolation agree, and the arithmetic keeps its identities.
#include "exact/polynomial.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exact/integer_polynomial.hpp"
#include "exact/polynomial_matrix.hpp"
#include "exact/polynomial_steps.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::poly;
using test::randomPolynomial;
using test::randomPolynomialMatrix;

TEST(PolynomialDeterminant, CofactorsAndInterpolationAgreeOnRandomMatrices) {
    std::mt19937 random(37);
    for (int n = 1; n <= 8; ++n) {
        for (int degree = 0; degree <= 2; ++degree) {
            for (int round = 0; round < (n <= 5 ? 4 : 1); ++round) {
                const PolynomialMatrix m = randomPolynomialMatrix(n, degree, random);
                const Polynomial byCofactors = determinantByCofactors(m);
                EXPECT_EQ(byCofactors, determinantByInterpolation(m))
                    << "order " << n << ", degree " << degree;
                EXPECT_LE(byCofactors.degree(), determinantDegreeBound(m));
            }
        }
    }
}

// The working's own arithmetic: every 2x2 rule's products multiply out its
// minor's entries, each cofactor is its sign times the minor's value, and
// the expansion reaches the determinant the interpolation finds, at every
// level of detail (full up to 4, values to 7, none beyond).
TEST(PolynomialSteps, TheWorkingReachesTheDeterminant) {
    std::mt19937 random(41);
    for (int n = 1; n <= 8; ++n) {
        const PolynomialMatrix m = randomPolynomialMatrix(n, 1, random);
        const PolynomialSteps steps = polynomialCofactorSteps(m);
        EXPECT_EQ(steps.determinant, determinantByInterpolation(m)) << "order " << n;
        Polynomial sum;
        for (const PolynomialCofactor& c : steps.cofactors) {
            Polynomial minor = determinantByCofactors(c.minor);
            EXPECT_EQ(c.value, c.negative ? -minor : minor) << "order " << n;
            if (c.rule) {
                EXPECT_EQ(c.rule->diagonal, c.minor(1, 1) * c.minor(2, 2));
                EXPECT_EQ(c.rule->antidiagonal, c.minor(1, 2) * c.minor(2, 1));
            }
            for (const PolynomialTerm& t : c.terms)
                EXPECT_EQ(t.minorValue, determinantByCofactors(t.minor));
            sum += m(1, c.column) * c.value;
        }
        if (n <= kCofactorStepsOrder) {
            EXPECT_EQ(sum, steps.determinant) << "order " << n;
        }
    }
}

// One row of degree 2 and the rest constant: the bound is 2, not 2n; one
// high-degree column: the bound follows the columns when they are fewer.
// Along any row or column the working names each cofactor by its place,
// signs it by (-1)^(i+j), and its entries times the cofactors reach the
// same determinant.
TEST(PolynomialSteps, EveryLineReachesTheDeterminant) {
    std::mt19937 random(47);
    for (int n = 1; n <= 5; ++n) {
        const PolynomialMatrix m = randomPolynomialMatrix(n, 1, random);
        const Polynomial det = determinantByInterpolation(m);
        for (const auto kind : {ExpansionLine::Kind::row, ExpansionLine::Kind::column}) {
            for (int k = 1; k <= n; ++k) {
                const PolynomialSteps steps = polynomialCofactorSteps(m, {}, {kind, k});
                SCOPED_TRACE(testing::Message() << "order " << n << ", line " << k);
                EXPECT_EQ(steps.determinant, det);
                Polynomial sum;
                for (std::size_t t = 0; t < steps.cofactors.size(); ++t) {
                    const PolynomialCofactor& c = steps.cofactors[t];
                    EXPECT_EQ(kind == ExpansionLine::Kind::row ? c.row : c.column, k);
                    EXPECT_EQ(steps.rowOne[t], m(c.row, c.column));
                    EXPECT_EQ(c.negative, (c.row + c.column) % 2 == 1);
                    sum += steps.rowOne[t] * c.value;
                }
                EXPECT_EQ(sum, det);
            }
        }
    }
}

TEST(PolynomialDeterminant, DegreeBoundFollowsTheSparserLines) {
    PolynomialMatrix m{3, 3};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m(i, j) = poly({i + j, i == 1 ? 1 : 0, i == 1 ? 1 : 0});
    EXPECT_EQ(determinantDegreeBound(m), 2);
    EXPECT_EQ(determinantByCofactors(m), determinantByInterpolation(m));
    m(2, 2) = Polynomial{};
    m(2, 1) = Polynomial{};
    m(2, 3) = Polynomial{};
    EXPECT_EQ(determinantDegreeBound(m), -1);
    EXPECT_TRUE(determinantByInterpolation(m).isZero());
}

TEST(PolynomialDeterminant, CharacteristicPolynomialOfATriangularMatrix) {
    // -(x - 2)(x - 3)(x - 6)
    const Matrix a = test::matrixOf({{"2", "0", "0"}, {"1", "3", "0"}, {"4", "5", "6"}});
    EXPECT_EQ(characteristicPolynomial(a), poly({36, -36, 11, -1}));
    EXPECT_EQ(determinantByCofactors(minusVariableOnDiagonal(a)), poly({36, -36, 11, -1}));
}

TEST(PolynomialDeterminant, EmptyMatrixHasDeterminantOne) {
    EXPECT_EQ(determinantByInterpolation(PolynomialMatrix{0, 0}), poly({1}));
    EXPECT_EQ(determinantByCofactors(PolynomialMatrix{0, 0}), poly({1}));
}

TEST(PolynomialInterpolation, RecoversEveryCoefficient) {
    std::mt19937 random(5);
    for (int degree = 0; degree <= 12; ++degree) {
        const Polynomial p = randomPolynomial(degree, random);
        const std::vector<Rational> points = interpolationPoints(degree);
        std::vector<Rational> values;
        for (const Rational& x : points) values.push_back(p.at(x));
        EXPECT_EQ(interpolate(points, values), p) << "degree " << degree;
    }
}

TEST(PolynomialArithmetic, DivisionGivesQuotientAndSmallerRemainder) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const Polynomial a = randomPolynomial(round % 7, random);
        Polynomial b = randomPolynomial(round % 4, random);
        if (b.isZero()) b = poly({1, 1});
        const Division d = divide(a, b);
        EXPECT_EQ(d.quotient * b + d.remainder, a);
        EXPECT_LT(d.remainder.degree(), b.degree());
    }
}

// Sturm sequences read only signs: the integer remainder must be the true
// remainder times a positive number, also when b's leading coefficient is
// negative, and the integer sign must be the rational value's.
TEST(IntegerPolynomial, RemaindersArePositiveMultiplesAndSignsAgree) {
    std::mt19937 random(23);
    for (int round = 0; round < 60; ++round) {
        const Polynomial a = randomPolynomial(3 + round % 6, random);
        Polynomial b = randomPolynomial(1 + round % 3, random);
        if (b.degree() < 1) b = poly({1, -2});
        const Polynomial r = divide(a, b).remainder;
        const Polynomial integer =
            polynomialOf(positiveRemainder(integerMultiple(a), integerMultiple(b)));
        ASSERT_EQ(integer.isZero(), r.isZero());
        if (r.isZero()) continue;
        const Rational factor = r.leading() / integer.leading();
        EXPECT_GT(factor, 0) << "round " << round;
        Polynomial scaled = integer;
        scaled *= factor;
        EXPECT_EQ(scaled, r) << "round " << round;
        for (const Rational& x : {ratio(-7, 3), Rational{0}, ratio(1, 8), Rational{5}}) {
            const Rational value = a.at(x);
            EXPECT_EQ(signAt(integerMultiple(a), x), value < 0 ? -1 : (value > 0 ? 1 : 0));
        }
    }
}

TEST(PolynomialArithmetic, KnownResults) {
    const Polynomial x = Polynomial::variable();
    EXPECT_EQ(poly({-1, 1}) * poly({1, 1}), poly({-1, 0, 1}));
    EXPECT_EQ(poly({1, 2}) - poly({1, 2}), Polynomial{});
    EXPECT_EQ(Polynomial{}.degree(), -1);
    EXPECT_EQ((x * x - poly({4})).at(Rational{3}), Rational{5});
    EXPECT_EQ(derivative(poly({7, 3, 0, 2})), poly({3, 0, 6}));
    // (x-1)^2 (x+2) and (x-1)(x+3): their gcd is x - 1, monic.
    EXPECT_EQ(greatestCommonDivisor(poly({2, -3, 0, 1}), poly({-3, 2, 1})), poly({-1, 1}));
    EXPECT_EQ(squareFreePart(poly({2, -3, 0, 1})), poly({-2, 1, 1}));
    // x/2 - 1/3 has the primitive part 3x - 2; a negative leading one is turned.
    EXPECT_EQ(primitivePart(Polynomial{std::vector<Rational>{ratio(-1, 3), ratio(1, 2)}}),
              poly({-2, 3}));
    EXPECT_EQ(primitivePart(poly({4, -6})), poly({-2, 3}));
}

}  // namespace
}  // namespace exact
