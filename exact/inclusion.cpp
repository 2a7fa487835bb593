// The inclusion square: f and f' at a Gaussian rational in integers, and the radius as a power of
// two.
#include "exact/inclusion.hpp"

#include <cmath>

namespace exact {
namespace {

// Σ f(k)·Z^k·one^(n-k), n the degree: f(Z/one)·one^n, in integers, by Horner's rule.
FixedComplex homogeneousValue(const IntegerPolynomial& f, const FixedComplex& z,
                              const Integer& one) {
    FixedComplex v{.re = f.back(), .im = 0};
    Integer scale = 1;
    for (std::size_t k = f.size() - 1; k-- > 0;) {
        scale *= one;
        Integer re = v.re * z.re - v.im * z.im + f[k] * scale;
        v.im = v.re * z.im + v.im * z.re;
        v.re = std::move(re);
    }
    return v;
}

IntegerPolynomial derivativeOf(const IntegerPolynomial& f) {
    IntegerPolynomial d;
    for (std::size_t k = 1; k < f.size(); ++k) d.push_back(f[k] * static_cast<unsigned long>(k));
    return d;
}

Rational powerOfTwo(int t) {
    if (t >= 0) return Rational{power(2, static_cast<unsigned>(t))};
    return ratio(1, power(2, static_cast<unsigned>(-t)));
}

// Whether 2^e·d >= n, e of either sign.
bool atLeast(const Integer& d, int e, const Integer& n) {
    if (e >= 0) return d * power(2, static_cast<unsigned>(e)) >= n;
    return d >= n * power(2, static_cast<unsigned>(-e));
}

}  // namespace

// With f(c) = V/one^n and f'(c) = W/one^(n-1), the radius r has
// r² = n²|V|² / (|W|²·one²): the least t with 2^(2t + 2·bits)·|W|² >= n²|V|²,
// estimated from the sizes and made sure of by comparing.
std::optional<Square> inclusionSquare(const IntegerPolynomial& f, const FixedComplex& z, int bits) {
    const Integer one = power(2, static_cast<unsigned>(bits));
    const FixedComplex v = homogeneousValue(f, z, one);
    const FixedComplex w = homogeneousValue(derivativeOf(f), z, one);
    const auto n = static_cast<unsigned long>(f.size() - 1);
    const Integer top = Integer{v.re * v.re + v.im * v.im} * (n * n);
    const Integer bottom = w.re * w.re + w.im * w.im;
    const Rational c{ratio(z.re, one)};
    const Rational ci{ratio(z.im, one)};
    if (isZero(top)) return Square{.reLow = c, .reHigh = c, .imLow = ci, .imHigh = ci};
    if (isZero(bottom)) return std::nullopt;
    int t = static_cast<int>(std::ceil((log2Magnitude(top) - log2Magnitude(bottom)) / 2)) - bits;
    while (!atLeast(bottom, 2 * t + 2 * bits, top)) ++t;
    const Rational r = powerOfTwo(t);
    return Square{.reLow = c - r, .reHigh = c + r, .imLow = ci - r, .imHigh = ci + r};
}

bool apart(const Square& a, const Square& b) {
    return a.reHigh < b.reLow || b.reHigh < a.reLow || a.imHigh < b.imLow || b.imHigh < a.imLow;
}

}  // namespace exact
