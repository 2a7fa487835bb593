// Complex roots as proven decimals: refine all the roots, square the upper ones in, read the
// digits.
#include "exact/complex_roots.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "exact/complex_approximation.hpp"
#include "exact/inclusion.hpp"
#include "exact/integer_polynomial.hpp"
#include "exact/line_roots.hpp"

namespace exact {
namespace {

constexpr int kFirstBits = 64;

// The roots of p on each line tried so far: one gcd per line, whichever square asks.
class Lines {
public:
    explicit Lines(const Polynomial& p) : p_{p} {}

    Polynomial on(FixedPart part, const Rational& b) {
        for (const Line& line : lines_)
            if (line.part == part && line.b == b) return line.roots;
        lines_.push_back({.part = part, .b = b, .roots = rootsOnLine(p_, part, b)});
        return lines_.back().roots;
    }

private:
    struct Line {
        FixedPart part;
        Rational b;
        Polynomial roots;
    };
    const Polynomial& p_;
    std::vector<Line> lines_;
};

// The rational of least denominator in [low, high], 0 < low <= high: x = a + 1/y
// with a the integer part shared by the ends, y in the interval turned over.
Rational simplestPositive(Rational low, Rational high) {
    std::vector<Integer> terms;
    for (;;) {
        const Integer a = numeratorOf(low) / denominatorOf(low);  // the floor: low > 0
        if (Rational{a} == low || Rational{a + 1} <= high) {
            terms.push_back(Rational{a} == low ? a : Integer{a + 1});
            break;
        }
        terms.push_back(a);
        Rational turnedLow = 1 / (high - a);
        high = 1 / (low - a);
        low = std::move(turnedLow);
    }
    Rational x{terms.back()};
    for (auto t = terms.rbegin() + 1; t != terms.rend(); ++t) x = Rational{*t} + 1 / x;
    return x;
}

Rational simplestIn(const Rational& low, const Rational& high) {
    if (low <= 0 && high >= 0) return 0;
    if (low > 0) return simplestPositive(low, high);
    return -simplestPositive(Rational{-high}, Rational{-low});
}

Decimal exactly(const Rational& x) {
    return *sharedDecimal(x, x);
}

// The digits of the root of g (square-free) in (low, high], where g changes sign.
Decimal digitsBetween(const Polynomial& g, const Rational& low, const Rational& high) {
    const RootInterval root{.low = low, .high = high};
    if (auto r = rationalRootIn(g, root, integerMultiple(g).back())) return exactly(*r);
    return decimalOf(g, root);
}

// The digits of g's root in [low, high], if it has one there (at most one, the square's).
std::optional<Decimal> rootWithin(const Polynomial& g, const Rational& low, const Rational& high) {
    for (const RootInterval& found : isolateRealRoots(g)) {
        // Narrowed by nothing, but with its lower end moved off any other root.
        const RootInterval root = narrowRoot(g, found, Rational{found.high - found.low});
        const Rational from = std::max(root.low, low);
        const Rational to = std::min(root.high, high);
        if (from > to) continue;
        if (isZero(g.at(to))) return exactly(to);
        if (isZero(g.at(from))) return exactly(from);  // only where from = low
        if (g.at(from) * g.at(to) < 0) return digitsBetween(g, from, to);
    }
    return std::nullopt;
}

// The square's root, when a part of it is proven to be the simplest
// rational in that part's interval: worth a line only while that rational's
// denominator is small beside the interval's width (d³·width < 1), which a
// true rational part comes to and a part that merely passes near one leaves.
std::optional<ComplexDecimal> rootOnLine(Lines& lines, const Square& s, FixedPart part) {
    const bool real = part == FixedPart::real;
    const Rational& low = real ? s.reLow : s.imLow;
    const Rational& high = real ? s.reHigh : s.imHigh;
    const Rational b = simplestIn(low, high);
    const Integer d = denominatorOf(b);
    if ((high - low) * Rational{d * d * d} >= 1) return std::nullopt;
    const Polynomial g = lines.on(part, b);
    if (g.degree() < 1) return std::nullopt;
    const auto other = real ? rootWithin(g, s.imLow, s.imHigh) : rootWithin(g, s.reLow, s.reHigh);
    if (!other) return std::nullopt;
    if (real) return ComplexDecimal{.re = exactly(b), .im = *other};
    return ComplexDecimal{.re = *other, .im = exactly(b)};
}

// The number the digits stand for.
Rational roundedValue(const Decimal& d) {
    const int e = d.exponent - (kSignificantDigits - 1);
    if (e >= 0) return Rational{d.digits * power(10, static_cast<unsigned>(e))};
    return ratio(d.digits, power(10, static_cast<unsigned>(-e)));
}

std::optional<ComplexDecimal> digitsOf(Lines& lines, const Square& s) {
    const std::optional<Decimal> re = sharedDecimal(s.reLow, s.reHigh);
    const std::optional<Decimal> im = sharedDecimal(s.imLow, s.imHigh);
    if (re && im) return ComplexDecimal{.re = *re, .im = *im};
    if (!re)
        if (auto found = rootOnLine(lines, s, FixedPart::real)) return found;
    if (!im)
        if (auto found = rootOnLine(lines, s, FixedPart::imaginary)) return found;
    return std::nullopt;
}

// The squares of the `pairs` approximations highest above the real axis,
// if they lie above it and apart.
std::optional<std::vector<Square>> upperSquares(const IntegerPolynomial& f,
                                                const std::vector<FixedComplex>& z, int bits,
                                                int pairs) {
    std::vector<std::size_t> order(z.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&z](std::size_t a, std::size_t b) { return z[a].im > z[b].im; });
    std::vector<Square> squares;
    for (std::size_t k = 0; k < static_cast<std::size_t>(pairs); ++k) {
        std::optional<Square> s = inclusionSquare(f, z[order[k]], bits);
        if (!s || s->imLow <= 0) return std::nullopt;
        for (const Square& other : squares)
            if (!apart(*s, other)) return std::nullopt;
        squares.push_back(std::move(*s));
    }
    return squares;
}

std::optional<std::vector<ComplexDecimal>> proven(const IntegerPolynomial& f, Lines& lines,
                                                  const std::vector<FixedComplex>& z, int bits,
                                                  int pairs) {
    const std::optional<std::vector<Square>> squares = upperSquares(f, z, bits, pairs);
    if (!squares) return std::nullopt;
    std::vector<ComplexDecimal> roots;
    for (const Square& s : *squares) {
        std::optional<ComplexDecimal> digits = digitsOf(lines, s);
        if (!digits) return std::nullopt;
        roots.push_back(std::move(*digits));
    }
    std::sort(roots.begin(), roots.end(), [](const ComplexDecimal& a, const ComplexDecimal& b) {
        const Rational aRe = roundedValue(a.re);
        const Rational bRe = roundedValue(b.re);
        return aRe < bRe || (aRe == bRe && roundedValue(a.im) < roundedValue(b.im));
    });
    return roots;
}

}  // namespace

std::optional<std::vector<ComplexDecimal>> complexRootsOf(const Polynomial& p, int pairs) {
    if (pairs == 0) return std::vector<ComplexDecimal>{};
    const IntegerPolynomial f = integerMultiple(p);
    Lines lines{p};
    std::vector<FixedComplex> z = roughRoots(f, kFirstBits);
    for (int bits = kFirstBits; bits <= kMostBits; bits *= 2) {
        refineRoots(f, z, bits == kFirstBits ? bits : bits / 2, bits);
        if (auto roots = proven(f, lines, z, bits, pairs)) return roots;
    }
    return std::nullopt;
}

}  // namespace exact
