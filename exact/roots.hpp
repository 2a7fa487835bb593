// The roots of a polynomial with rational coefficients, as exact as they come: rational roots,
// the two of a remaining quadratic as surds, the rest as proven decimals, real and complex.
//
// Rational roots: with p scaled to coprime integer coefficients, a root r/q
// in lowest terms has q dividing the leading coefficient c(n) (the rational
// root theorem), so c(n)·r is an integer. Each real root is isolated and
// narrowed until its interval, times c(n), holds at most one integer k; the
// root is rational exactly when p(k/c(n)) = 0. Its multiplicity is how
// often x - r divides p exactly.
#pragma once

#include <optional>
#include <vector>

#include "exact/complex_roots.hpp"
#include "exact/number.hpp"
#include "exact/polynomial.hpp"
#include "exact/real_roots.hpp"

namespace exact {

struct RationalRoot {
    Rational value;
    int multiplicity;
};

// The two roots (a ± s·√d)/c of a quadratic without rational roots: d is
// not a square, and has no square factor below kSquareSearch; c > 0; d < 0
// for a pair of complex roots, which are then (a ± s·i·√(-d))/c.
struct QuadraticRoots {
    Integer a;
    Integer s;
    Integer d;
    Integer c;
};
inline constexpr unsigned kSquareSearch = 1000;

// The real roots, with their multiplicity, of one factor of the remaining
// polynomial, and its complex ones, a pair each: value and its conjugate.
struct RealRoot {
    Decimal value;
    int multiplicity;
};
struct ComplexRoot {
    ComplexDecimal value;  // the one of the pair with a positive imaginary part
    int multiplicity;      // of each of the two
};

struct Roots {
    std::vector<RationalRoot> rational;  // from the least up
    // p divided by every rational root as often as it divides: its
    // irrational and complex roots, made primitive; a constant when none remain.
    Polynomial remaining;
    std::optional<QuadraticRoots> quadratic;  // when the remaining part has degree 2
    std::vector<RealRoot> real;               // when it has degree 3 or more
    std::vector<ComplexRoot> complex;         // likewise, factor by factor
    // Every non-real root of the remaining part, with multiplicities: twice
    // those of `complex`, unless a factor's were not all proven in time.
    int complexCount = 0;
};

// The roots of p, which is not zero.
[[nodiscard]] Roots rootsOf(const Polynomial& p);

// The surds of a quadratic without rational roots.
[[nodiscard]] QuadraticRoots quadraticRoots(const Polynomial& quadratic);

// Yun's square-free factors: p = c·f1·f2^2·f3^3..., factors[k-1] = fk, each
// monic and square-free (1 where no root has that multiplicity).
[[nodiscard]] std::vector<Polynomial> squareFreeFactors(const Polynomial& p);

}  // namespace exact
