// The complex roots of a square-free rational polynomial as proven decimals: approximations by
// Aberth's iteration, each proven by an inclusion square worked out in exact rationals.
//
// The inclusion: for p of degree n and a point c where p'(c) ≠ 0,
// p'/p = Σ 1/(c - z(j)) over the roots gives |p'(c)/p(c)| <= n / min |c - z(j)|,
// so some root lies within n·|p(c)/p'(c)| of c. At a Gaussian rational c this
// is worked out exactly and rounded up to a power of two R; the square of
// side 2R around c holds that disc.
//
// The count: with k pairs of non-real roots (the degree less Sturm's count of
// the real ones, halved), k squares that lie above the real axis and meet no
// other each hold a root, none of them real; their mirror images hold the
// conjugates, which accounts for all 2k, so each square holds exactly one.
// When every point of a square has a real part that rounds to the same ten
// digits, and an imaginary part likewise, those are the root's digits.
//
// A part exactly on the border between two roundings, or exactly 0 (which
// has no digits to round to), is never left behind by refining. So when a
// part's interval holds a rational of small denominator, the roots of p on
// the line where that part equals it are found exactly (exact/line_roots.hpp):
// one of them within the square is the square's root, its part that rational
// and its other part a real root of an exact polynomial, proven as real roots
// are (exact/real_roots.hpp).
#pragma once

#include <optional>
#include <vector>

#include "exact/number.hpp"
#include "exact/polynomial.hpp"
#include "exact/real_roots.hpp"

namespace exact {

// re + im·i, each part to ten digits, each within half a unit of its last
// digit: the root's real part lies in [re.low, re.high], its imaginary part
// in [im.low, im.high] (low = high where the part is that rational exactly).
struct ComplexDecimal {
    Decimal re;
    Decimal im;
};

// The roots with a positive imaginary part of p (square-free, with `pairs`
// pairs of non-real roots), the other of each pair being its conjugate, from
// the least real part up; nothing when they are not all proven within the
// precision allowed, kMostBits bits after the point.
[[nodiscard]] std::optional<std::vector<ComplexDecimal>> complexRootsOf(const Polynomial& p,
                                                                        int pairs);
inline constexpr int kMostBits = 1 << 14;

}  // namespace exact
