// Approximations to every root of an integer polynomial at once, by Aberth's iteration: first in
// long double, then in fixed point at as many bits as asked, for the inclusion proofs to start at.
//
// Aberth's step moves each approximation z(j) by w/(1 - w·Σ 1/(z(j) - z(i))),
// w = p(z(j))/p'(z(j)): Newton's step, kept away from the other roots. It
// converges to all the roots together, simple ones quickly, so that a
// near-double pair ends up as two approximations rather than one twice.
// Nothing here is trusted: the approximations are only where the proofs
// look; a poor one fails its proof and is refined further.
#pragma once

#include <vector>

#include "exact/integer_polynomial.hpp"
#include "exact/number.hpp"

namespace exact {

// (re + im·i) / 2^bits, the bits given alongside.
struct FixedComplex {
    Integer re;
    Integer im;
};

// One approximation per root of f (degree at least 1), by Aberth's iteration
// in long double, written with `bits` bits after the point. Where f's
// coefficients are beyond long double's range, points on a circle around 0
// that holds every root.
[[nodiscard]] std::vector<FixedComplex> roughRoots(const IntegerPolynomial& f, int bits);

// The approximations, written with `fromBits` bits, taken to `bits` bits
// (at least fromBits) and refined by Aberth's steps in fixed point, until a
// step moves none of them by more than a few units of the last bit, or
// after a bounded number of steps.
void refineRoots(const IntegerPolynomial& f, std::vector<FixedComplex>& z, int fromBits, int bits);

}  // namespace exact
