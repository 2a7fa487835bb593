// Roots of characteristic polynomials and eigenvectors: every root satisfies its polynomial
// exactly, the multiplicities add up to the order, every eigenvector is sent to 0.
#include "exact/eigen.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exact/roots.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::matrixOf;
using test::poly;
using Texts = std::vector<std::vector<std::string>>;

Rational tenToThe(int e) {
    return e >= 0 ? Rational{power(10, static_cast<unsigned>(e))}
                  : ratio(1, power(10, static_cast<unsigned>(-e)));
}

// How many roots the record accounts for, with their multiplicities.
int rootsCounted(const Roots& roots) {
    int count = roots.complexCount + (roots.quadratic ? 2 : 0);
    for (const RationalRoot& r : roots.rational) count += r.multiplicity;
    for (const RealRoot& r : roots.real) count += r.multiplicity;
    return count;
}

// Everything a record of roots must satisfy for p: each rational root a root
// exactly as often as said, the rest accounting for the remaining degree,
// the surds solving the remaining quadratic, the decimals' intervals holding
// a sign change and within half a unit of the digits.
void expectRootsOf(const Polynomial& p, const Roots& roots) {
    EXPECT_EQ(rootsCounted(roots), p.degree());
    Polynomial rest = p;
    for (const RationalRoot& r : roots.rational) {
        const Polynomial factor{std::vector<Rational>{Rational{-r.value}, Rational{1}}};
        for (int k = 0; k < r.multiplicity; ++k) {
            const Division d = divide(rest, factor);
            ASSERT_TRUE(d.remainder.isZero()) << text(r.value);
            rest = d.quotient;
        }
        EXPECT_FALSE(isZero(rest.at(r.value))) << "multiplicity of " << text(r.value);
    }
    EXPECT_EQ(primitivePart(rest), roots.remaining);
    if (roots.quadratic) {
        // (a ± s√d)/c are the roots of c²x² - 2ac·x + (a² - s²d).
        const QuadraticRoots& q = *roots.quadratic;
        const Polynomial byRoots{std::vector<Rational>{
            Rational{q.a * q.a - q.s * q.s * q.d}, Rational{-2 * q.a * q.c}, Rational{q.c * q.c}}};
        EXPECT_EQ(primitivePart(byRoots), roots.remaining);
    }
    // A root of even multiplicity keeps the sign: the square-free part changes it.
    const Polynomial once = squareFreePart(roots.remaining);
    for (const RealRoot& r : roots.real) {
        const Decimal& x = r.value;
        EXPECT_LT(once.at(x.low) * once.at(x.high), 0);
        const Rational unit = tenToThe(x.exponent - kSignificantDigits + 1);
        const Rational middle = Rational{x.digits} * unit;
        EXPECT_LE(middle - unit / 2, x.low);
        EXPECT_LE(x.high, middle + unit / 2);
    }
}

TEST(Roots, KnownPolynomials) {
    struct Case {
        std::vector<int> lowToHigh;
        std::vector<std::string> rational;  // "value^multiplicity"
        std::size_t decimals;
        int complexCount;
    };
    const std::vector<Case> cases = {
        {{36, -36, 11, -1}, {"2^1", "3^1", "6^1"}, 0, 0},
        {{0, 0, 1}, {"0^2"}, 0, 0},                    // x^2: a double root at 0
        {{-4, 12, -13, 6, -1}, {"1^2", "2^2"}, 0, 0},  // (x-1)^2 (x-2)^2, negated
        {{-1, 0, 4}, {"-1/2^1", "1/2^1"}, 0, 0},       // roots with a denominator
        {{-2, 0, 1}, {}, 0, 0},                        // ±√2
        {{1, 0, 1}, {}, 0, 0},                         // ±i
        {{-2, 0, 0, 1}, {}, 1, 2},                     // ∛2 and two complex
        {{4, 0, -4, 0, 1}, {}, 2, 0},                  // (x²-2)²: ±√2 twice each
        {{15, -5, 12, -4, -3, 1}, {"3^1"}, 2, 2},      // (x-3)(x²+1)(x²-5)
        {{2, -6, 0, 1}, {}, 3, 0},                     // x³ - 6x + 2: three real
    };
    for (const Case& c : cases) {
        const Polynomial p = poly(c.lowToHigh);
        const Roots roots = rootsOf(p);
        std::vector<std::string> rational;
        for (const RationalRoot& r : roots.rational)
            rational.push_back(text(r.value) + "^" + std::to_string(r.multiplicity));
        EXPECT_EQ(rational, c.rational) << "degree " << p.degree();
        EXPECT_EQ(roots.real.size(), c.decimals) << "degree " << p.degree();
        EXPECT_EQ(roots.complexCount, c.complexCount) << "degree " << p.degree();
        expectRootsOf(p, roots);
    }
}

TEST(Roots, SurdsInLowestTerms) {
    // x² - 3x + 1: (3 ± √5)/2; 2x² - 4x - 4 = 2(x² - 2x - 2): 1 ± √3 (12 = 2²·3);
    // x² + 2x + 5: -1 ± 2i.
    const auto surd = [](const Polynomial& p) {
        const QuadraticRoots q = quadraticRoots(p);
        return text(q.a) + " " + text(q.s) + " " + text(q.d) + " " + text(q.c);
    };
    EXPECT_EQ(surd(poly({1, -3, 1})), "3 1 5 2");
    EXPECT_EQ(surd(poly({-4, -4, 2})), "1 1 3 1");
    EXPECT_EQ(surd(poly({5, 2, 1})), "-1 2 -1 1");
}

TEST(Roots, TenDigitsOfKnownIrrationals) {
    // √2 = 1.41421356237..., -√2 below it, ∛2 = 1.25992104989...
    const Roots two = rootsOf(poly({4, 0, -4, 0, 1}));
    ASSERT_EQ(two.real.size(), 2U);
    EXPECT_EQ(text(two.real[0].value.digits), "-1414213562");
    EXPECT_EQ(text(two.real[1].value.digits), "1414213562");
    EXPECT_EQ(two.real[1].value.exponent, 0);
    EXPECT_EQ(two.real[1].multiplicity, 2);
    // 1000x³ - 2: ∛2/10 = 0.125992104989..., whose tenth digit rounds up.
    const Roots small = rootsOf(poly({-2, 0, 0, 1000}));
    ASSERT_EQ(small.real.size(), 1U);
    EXPECT_EQ(text(small.real[0].value.digits), "1259921050");
    EXPECT_EQ(small.real[0].value.exponent, -1);
}

TEST(Roots, RandomIntegerMatricesAccountForEveryRoot) {
    std::mt19937 random(3);
    for (int n = 1; n <= 7; ++n) {
        for (int round = 0; round < 6; ++round) {
            const Matrix a = test::randomMatrix(n, random, round % 3 == 0 ? 3 : 1);
            const Polynomial p = characteristicPolynomial(a);
            EXPECT_EQ(p.degree(), n);
            expectRootsOf(p, rootsOf(p));
        }
    }
}

// The rank of m by plain elimination, written out apart from the engine's.
int rankOf(Matrix m) {
    const int n = m.order();
    int rank = 0;
    for (int column = 1; column <= n && rank < n; ++column) {
        int pivot = rank + 1;
        while (pivot <= n && isZero(m(pivot, column))) ++pivot;
        if (pivot > n) continue;
        ++rank;
        for (int j = 1; j <= n; ++j) std::swap(m(rank, j), m(pivot, j));
        for (int i = rank + 1; i <= n; ++i) {
            const Rational f = m(i, column) / m(rank, column);
            for (int j = 1; j <= n; ++j) m(i, j) -= f * m(rank, j);
        }
    }
    return rank;
}

// Every basis vector is nonzero and integer, sent to 0 by A - λI, and there are n - rank of them.
void expectEigenvectors(const Matrix& a, const Eigen& e) {
    for (const Eigenspace& space : e.spaces) {
        const Matrix shifted = shiftedBy(a, space.value);
        EXPECT_EQ(static_cast<int>(space.basis.size()), a.order() - rankOf(shifted));
        EXPECT_LE(static_cast<int>(space.basis.size()), space.multiplicity);
        for (const std::vector<Rational>& v : space.basis) {
            bool nonzero = false;
            for (const Rational& x : v) {
                nonzero = nonzero || !isZero(x);
                EXPECT_EQ(denominatorOf(x), 1);
            }
            EXPECT_TRUE(nonzero);
            for (int i = 1; i <= a.order(); ++i) {
                Rational sum = 0;
                for (int j = 1; j <= a.order(); ++j)
                    sum += shifted(i, j) * v[static_cast<std::size_t>(j - 1)];
                EXPECT_TRUE(isZero(sum)) << "eigenvalue " << text(space.value) << ", row " << i;
            }
        }
    }
}

TEST(Eigenvectors, KnownGeometricMultiplicities) {
    const std::vector<std::pair<Texts, std::vector<std::size_t>>> cases = {
        {{{"2", "0", "0"}, {"1", "3", "0"}, {"4", "5", "6"}}, {1, 1, 1}},
        {{{"2", "1"}, {"0", "2"}}, {1}},                                // a Jordan block
        {{{"3", "0", "0"}, {"0", "3", "0"}, {"0", "0", "5"}}, {2, 1}},  // a plane for 3
        {{{"0", "0"}, {"0", "0"}}, {2}},                                // everything
        {{{"1/2", "1/3"}, {"0", "1/4"}}, {1, 1}},                       // rational entries
    };
    for (const auto& [rows, dimensions] : cases) {
        const Matrix a = matrixOf(rows);
        const Eigen e = eigenOf(a);
        std::vector<std::size_t> found;
        for (const Eigenspace& space : e.spaces) found.push_back(space.basis.size());
        EXPECT_EQ(found, dimensions) << rows.size();
        expectEigenvectors(a, e);
    }
}

TEST(Eigenvectors, TriangularExampleGivesIntegerVectors) {
    const Eigen e = eigenOf(matrixOf({{"2", "0", "0"}, {"1", "3", "0"}, {"4", "5", "6"}}));
    ASSERT_EQ(e.spaces.size(), 3U);
    std::vector<std::string> first;
    for (const Rational& x : e.spaces[0].basis.front()) first.push_back(text(x));
    EXPECT_EQ(first, (std::vector<std::string>{"4", "-4", "1"}));
}

TEST(Eigenvectors, RandomMatricesWithPlantedEigenvalues) {
    // Block-triangular integer matrices have their diagonal among the roots,
    // often repeated: every rational root must come with a right basis.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> small(-2, 2);
    for (int n = 1; n <= 6; ++n) {
        for (int round = 0; round < 8; ++round) {
            Matrix a{n};
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) a(i, j) = j <= i || round % 2 == 0 ? small(random) : 0;
            const Eigen e = eigenOf(a);
            expectRootsOf(e.characteristic, e.roots);
            expectEigenvectors(a, e);
        }
    }
}

}  // namespace
}  // namespace exact
