// The real roots of a square-free polynomial, isolated by Sturm sequences and narrowed by exact
// bisection, and the decimal digits each is proven to lie within.
//
// Sturm's theorem: for the sequence s0 = p, s1 = p', s(k+1) = -(s(k-1) mod
// s(k)), the number of sign changes V(a) - V(b) is the number of distinct
// roots in (a, b]. Every root lies within Fujiwara's bound 2·max |c(n-k)/c(n)|^(1/k),
// so halving that interval until each piece holds one root isolates them
// all; the endpoints are rationals, so nothing is rounded on the way.
#pragma once

#include <optional>
#include <vector>

#include "exact/number.hpp"
#include "exact/polynomial.hpp"

namespace exact {

// One real root in (low, high]; low == high when the root is that rational.
struct RootInterval {
    Rational low;
    Rational high;
};

// The distinct real roots of p (square-free, degree at least 1), each in an
// interval of its own, from the least up.
[[nodiscard]] std::vector<RootInterval> isolateRealRoots(const Polynomial& p);

// The root in `root` narrowed by bisection until high - low <= width (or found exactly).
[[nodiscard]] RootInterval narrowRoot(const Polynomial& p, RootInterval root,
                                      const Rational& width);

// The rational root of p (square-free) in `root`, if it is rational: a root
// r/q in lowest terms has q dividing `lead`, the leading coefficient of p
// scaled to coprime integers (the rational root theorem).
[[nodiscard]] std::optional<Rational> rationalRootIn(const Polynomial& p, const RootInterval& root,
                                                     const Integer& lead);

// A real number to ten significant digits: digits·10^(exponent - 9), where
// digits has ten digits (and the sign); the number lies within half a unit of
// its last digit, in [low, high].
struct Decimal {
    Integer digits;
    int exponent;  // of the first digit: 1.234 has 0, 0.05 has -2
    Rational low;
    Rational high;
};
inline constexpr int kSignificantDigits = 10;

// The ten digits that every number in [low, high] rounds to, if they all
// round to the same; 0 when low = high = 0.
[[nodiscard]] std::optional<Decimal> sharedDecimal(const Rational& low, const Rational& high);

// The root's ten digits, narrowing its interval until every number in it
// rounds to the same digits. The root is irrational, or exact (low == high):
// a rational root halfway between two roundings would never be left behind.
[[nodiscard]] Decimal decimalOf(const Polynomial& p, RootInterval root);

}  // namespace exact
