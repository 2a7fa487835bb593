// A square around an approximate root of an integer polynomial that is proven to hold a root,
// from the bound n·|p(c)/p'(c)| worked out exactly (exact/complex_roots.hpp says why it holds).
#pragma once

#include <optional>

#include "exact/complex_approximation.hpp"
#include "exact/integer_polynomial.hpp"
#include "exact/number.hpp"

namespace exact {

// [reLow, reHigh] × [imLow, imHigh], its sides equal.
struct Square {
    Rational reLow;
    Rational reHigh;
    Rational imLow;
    Rational imHigh;
};

// The square around c = z/2^bits of half side the least power of two at or
// beyond n·|f(c)/f'(c)| (a point when f(c) = 0); nothing where f'(c) = 0.
[[nodiscard]] std::optional<Square> inclusionSquare(const IntegerPolynomial& f,
                                                    const FixedComplex& z, int bits);

// Whether the two closed squares have no point in common.
[[nodiscard]] bool apart(const Square& a, const Square& b);

}  // namespace exact
