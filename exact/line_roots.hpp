// The roots of a rational polynomial on a horizontal or vertical line of the complex plane,
// exactly: how a complex root's real or imaginary part is proven to be a given rational.
//
// On the line z = b + t·i (or z = t + b·i) the polynomial is P(t) + Q(t)·i
// with P and Q real polynomials in t, worked out by Horner's rule in exact
// rationals; a point of the line is a root when both vanish there, so the
// roots on the line are the real roots of gcd(P, Q).
#pragma once

#include "exact/number.hpp"
#include "exact/polynomial.hpp"

namespace exact {

// Which part of z the line fixes.
enum class FixedPart { real, imaginary };

// gcd(P, Q), monic: its real roots t are the roots of p on the line (the
// other part of z being t); a constant when p has no root there.
[[nodiscard]] Polynomial rootsOnLine(const Polynomial& p, FixedPart fixed, const Rational& b);

}  // namespace exact
