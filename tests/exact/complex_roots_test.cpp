// Complex roots as proven decimals: the digits of roots known in closed form, the squares each
// holding one root that a separate long double search finds too, and rational parts found exact.
#include "exact/complex_roots.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exact/eigen.hpp"
#include "exact/inclusion.hpp"
#include "exact/roots.hpp"
#include "present/eigen_text.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::poly;
using Complex = std::complex<long double>;

// c0 + c1·x + ... from rationals written as texts ("1/2", "10000000001").
Polynomial polyOf(const std::vector<std::string>& lowToHigh) {
    std::vector<Rational> c;
    for (const std::string& t : lowToHigh) {
        const auto slash = t.find('/');
        const bool negative = t[0] == '-';
        const std::string top = t.substr(negative ? 1 : 0, slash - (negative ? 1 : 0));
        Integer num = parseDigits(top, 10);
        if (negative) num = -num;
        c.push_back(slash == std::string::npos ? Rational{num}
                                               : ratio(num, parseDigits(t.substr(slash + 1), 10)));
    }
    return Polynomial{c};
}

// "re ± im" as the program writes a pair, for readable comparisons.
std::string pairOf(const ComplexRoot& r) {
    return present::decimalText(r.value.re) + " ± " + present::decimalText(r.value.im) + "i^" +
           std::to_string(r.multiplicity);
}

long double valueOf(const Rational& q) {
    return std::strtold(text(numeratorOf(q)).c_str(), nullptr) /
           std::strtold(text(denominatorOf(q)).c_str(), nullptr);
}

// The roots of p by Weierstrass' (Durand–Kerner's) iteration in long double:
// written apart from the engine's Aberth, for an independent place to look.
std::vector<Complex> durandKerner(const Polynomial& p) {
    std::vector<long double> c;
    for (const Rational& x : p.coefficients()) c.push_back(valueOf(x) / valueOf(p.leading()));
    const auto n = static_cast<std::size_t>(p.degree());
    std::vector<Complex> z;
    for (std::size_t k = 0; k < n; ++k) z.push_back(std::pow(Complex{0.4L, 0.9L}, k));
    for (int sweep = 0; sweep < 2000; ++sweep) {
        for (std::size_t j = 0; j < n; ++j) {
            Complex value = 1;
            for (std::size_t k = n; k-- > 0;) value = value * z[j] + c[k];
            Complex product = 1;
            for (std::size_t i = 0; i < n; ++i)
                if (i != j) product *= z[j] - z[i];
            z[j] -= value / product;
        }
    }
    return z;
}

// Every number of [low, high] within half a unit of the digits, and the
// part within it, to the reference's precision (relative).
void expectWithinDigits(const Decimal& d, long double part, long double precision) {
    const Rational unit = d.exponent >= kSignificantDigits - 1
                              ? Rational{power(10, static_cast<unsigned>(d.exponent - 9))}
                              : ratio(1, power(10, static_cast<unsigned>(9 - d.exponent)));
    const Rational middle = Rational{d.digits} * unit;
    EXPECT_LE(middle - unit / 2, d.low) << text(d.digits);
    EXPECT_LE(d.high, middle + unit / 2) << text(d.digits);
    EXPECT_LE(d.low, d.high);
    const long double slack = precision * (1 + std::abs(part));
    EXPECT_GE(part, valueOf(d.low) - slack) << text(d.digits);
    EXPECT_LE(part, valueOf(d.high) + slack) << text(d.digits);
}

// The record accounts for every non-real root of the remaining factor; the
// squares lie above the axis and apart; each holds one of the reference's
// roots, which long double finds to about 1e-15 of simple roots, and to
// about the square root of that of two roots closer than 1e-8.
void expectProven(const Roots& roots, long double precision = 1e-15L) {
    int counted = 0;
    for (const ComplexRoot& r : roots.complex) counted += 2 * r.multiplicity;
    EXPECT_EQ(counted, roots.complexCount);
    const std::vector<Complex> reference = durandKerner(squareFreePart(roots.remaining));
    for (std::size_t k = 0; k < roots.complex.size(); ++k) {
        const ComplexDecimal& z = roots.complex[k].value;
        EXPECT_GT(z.im.low, 0);
        for (std::size_t j = 0; j < k; ++j) {
            const ComplexDecimal& w = roots.complex[j].value;
            EXPECT_TRUE(z.re.high < w.re.low || w.re.high < z.re.low || z.im.high < w.im.low ||
                        w.im.high < z.im.low);
        }
        const Complex* nearest = &reference.front();
        const Complex centre{valueOf(z.re.low), valueOf(z.im.low)};
        for (const Complex& x : reference)
            if (std::abs(x - centre) < std::abs(*nearest - centre)) nearest = &x;
        expectWithinDigits(z.re, nearest->real(), precision);
        expectWithinDigits(z.im, nearest->imag(), precision);
    }
}

TEST(ComplexRoots, KnownRootsToTenDigits) {
    struct Case {
        const char* name;
        Polynomial p;
        std::vector<std::string> pairs;  // "re ± imi^multiplicity", from the least real part
        long double precision = 1e-15L;  // of the long double reference
    };
    const std::vector<Case> cases = {
        {"x^3 - 2", poly({-2, 0, 0, 1}), {"-0.6299605249 ± 1.091123636i^1"}},
        {"(x^2 + 1)(x^3 - 2)",
         poly({-2, 0, -2, 1, 0, 1}),
         {"-0.6299605249 ± 1.091123636i^1", "0 ± 1.000000000i^1"}},
        {"(x^2 - 2x + 5)(x^2 + 4)",
         poly({20, -8, 9, -2, 1}),
         {"0 ± 2.000000000i^1", "1.000000000 ± 2.000000000i^1"}},
        {"(x^2 + x + 1)^2 (x^3 - 2)",
         poly({-2, -4, -6, -3, 0, 3, 2, 1}),
         {"-0.6299605249 ± 1.091123636i^1", "-0.5000000000 ± 0.8660254038i^2"}},
        // Pairs 2.5e-9 apart: 1 ± 2i and 1 ± √(4 + 10^-8)i = 1 ± 2.0000000024999...i.
        {"(x^2 - 2x + 5)(x^2 - 2x + 5 + 10^-8)",
         polyOf({"2500000005", "-2000000002", "1400000001", "-400000000", "100000000"}),
         {"1.000000000 ± 2.000000000i^1", "1.000000000 ± 2.000000002i^1"},
         1e-9L},
        // ±i and ±√(1 + 10^-10)i = ±1.0000000000499999...i: just short of rounding up.
        {"(x^2 + 1)(x^2 + 1 + 10^-10)",
         polyOf({"10000000001", "0", "20000000001", "0", "10000000000"}),
         {"0 ± 1.000000000i^1", "0 ± 1.000000000i^1"},
         1e-9L},
        // 1 ± 10^-10·i beside the real root √(1 + 10^-10) = 1.00000000005, 5·10^-11 away.
        {"((x - 1)^2 + 10^-20)(x^2 - 1 - 10^-10)",
         polyOf({"-1000000000100000000010000000001", "2000000000200000000000000000000",
                 "-99999999990000000000", "-2000000000000000000000000000000",
                 "1000000000000000000000000000000"}),
         {"1.000000000 ± 1.000000000e-10i^1"},
         1e-9L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Roots roots = rootsOf(c.p);
        std::vector<std::string> pairs;
        for (const ComplexRoot& r : roots.complex) pairs.push_back(pairOf(r));
        EXPECT_EQ(pairs, c.pairs) << c.name;
        expectProven(roots, c.precision);
    }
}

TEST(ComplexRoots, PartsExactlyOnARoundingBorderAreFoundExact) {
    // a = 1.0000000005 = 2000000001/2000000000 lies halfway between two
    // tenth digits: no square around it ever rounds one way. Each part
    // is found to be a exactly, and rounds half up.
    const Rational a = ratio(2000000001, Integer{2000000000});
    const Polynomial cube = poly({-2, 0, 0, 1});
    const auto quadratic = [](const Rational& re, const Rational& im) {
        return Polynomial{std::vector<Rational>{re * re + im * im, -2 * re, 1}};
    };
    const std::vector<std::pair<Polynomial, std::string>> cases = {
        {quadratic(a, 1), "1.000000001 ± 1.000000000i^1"},  // a real part on the border
        {quadratic(1, a), "1.000000000 ± 1.000000001i^1"},  // an imaginary one
        {quadratic(0, a), "0 ± 1.000000001i^1"},            // and a real part 0
    };
    for (const auto& [q, expected] : cases) {
        const Roots roots = rootsOf(q * cube);
        ASSERT_EQ(roots.complex.size(), 2U) << expected;
        const ComplexRoot& r = roots.complex[1];
        EXPECT_EQ(pairOf(r), expected);
        EXPECT_TRUE(r.value.re.low == r.value.re.high || r.value.im.low == r.value.im.high)
            << expected;
        expectProven(roots);
    }
}

TEST(ComplexRoots, RandomMatricesProveEveryPair) {
    std::mt19937 random(29);
    for (int n = 3; n <= 9; ++n) {
        for (int round = 0; round < 4; ++round) {
            const Matrix a = test::randomMatrix(n, random, round % 2 == 0 ? 1 : 3);
            const Roots roots = rootsOf(characteristicPolynomial(a));
            expectProven(roots);
        }
    }
}

}  // namespace
}  // namespace exact

namespace exact {
namespace {

// For (x - a)^n the bound n·|p(c)/p'(c)| is |c - a| exactly: the tightest
// case, where a square any smaller (a factor n dropped, a power of two
// rounded down) would miss the root.
TEST(InclusionSquare, HoldsTheRootWhereTheBoundIsTight) {
    struct Case {
        std::vector<int> lowToHigh;
        int a;          // the root
        long c16;       // the centre, in sixteenths
        Rational half;  // the half side expected: |c - a| rounded up to a power of two
    };
    const std::vector<Case> cases = {
        {{-1, 3, -3, 1}, 1, 0, 1},                       // (x - 1)^3 from 0: exactly 1
        {{-1, 3, -3, 1}, 1, 4, 1},                       // from 1/4: 3/4, up to 1
        {{1, 4, 6, 4, 1}, -1, 8, 2},                     // (x + 1)^4 from 1/2: 3/2, up to 2
        {{-1, 5, -10, 10, -5, 1}, 1, 15, ratio(1, 16)},  // (x - 1)^5 from 15/16
    };
    for (const Case& c : cases) {
        const IntegerPolynomial f(c.lowToHigh.begin(), c.lowToHigh.end());
        const std::optional<Square> s = inclusionSquare(f, {.re = Integer{c.c16}, .im = 0}, 4);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->reHigh - s->reLow, 2 * c.half) << c.c16;
        EXPECT_EQ(s->imHigh, c.half) << c.c16;
        EXPECT_TRUE(s->reLow <= c.a && c.a <= s->reHigh) << c.c16;
    }
    // On a root the square is that point; where p' vanishes there is none.
    const IntegerPolynomial square{Integer{1}, Integer{0}, Integer{1}};  // x^2 + 1
    const std::optional<Square> atI = inclusionSquare(square, {.re = 0, .im = Integer{16}}, 4);
    ASSERT_TRUE(atI.has_value());
    EXPECT_TRUE(atI->reLow == 0 && atI->reHigh == 0 && atI->imLow == 1 && atI->imHigh == 1);
    EXPECT_FALSE(inclusionSquare(square, {.re = 0, .im = 0}, 4).has_value());
}

TEST(InclusionSquare, ApartOnlyWithoutACommonPoint) {
    const auto unit = [](int re, int im) {
        return Square{.reLow = re, .reHigh = re + 1, .imLow = im, .imHigh = im + 1};
    };
    EXPECT_TRUE(apart(unit(0, 0), unit(2, 0)));
    EXPECT_TRUE(apart(unit(0, 0), unit(0, -2)));
    EXPECT_FALSE(apart(unit(0, 0), unit(1, 0)));   // a side in common
    EXPECT_FALSE(apart(unit(0, 0), unit(-1, 1)));  // a corner in common
    EXPECT_FALSE(apart(unit(0, 0), unit(0, 0)));
}

}  // namespace
}  // namespace exact
