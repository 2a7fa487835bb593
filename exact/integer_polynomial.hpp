// Polynomials with integer coefficients for the inner loops of root finding: remainders by
// pseudo-division and signs by Horner's rule, with no gcd of a rational at every step.
//
// A rational polynomial times a positive rational has the same roots and the
// same sign everywhere, so Sturm sequences and gcds may scale freely by
// positive factors; working in integers, and dividing out each remainder's
// content, keeps the numbers about as small as they can be.
#pragma once

#include <vector>

#include "exact/number.hpp"
#include "exact/polynomial.hpp"

namespace exact {

// Coefficients from the constant term up, no zero at the top.
using IntegerPolynomial = std::vector<Integer>;

// p times the positive rational that makes its coefficients coprime integers.
[[nodiscard]] IntegerPolynomial integerMultiple(const Polynomial& p);
[[nodiscard]] Polynomial polynomialOf(const IntegerPolynomial& p);
// p divided by the gcd of its coefficients (a positive number).
void removeContent(IntegerPolynomial& p);

// A positive multiple of the remainder of a by b (b not zero): the
// pseudo-remainder c^k·a mod b, c the leading coefficient of b, its sign
// turned back when c^k < 0, and its content removed.
[[nodiscard]] IntegerPolynomial positiveRemainder(IntegerPolynomial a, const IntegerPolynomial& b);

// The sign (-1, 0, 1) of p at x.
[[nodiscard]] int signAt(const IntegerPolynomial& p, const Rational& x);

}  // namespace exact
