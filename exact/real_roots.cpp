// Sturm sequences, the isolation of real roots by halving, and their ten proven digits.
#include "exact/real_roots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "exact/integer_polynomial.hpp"

namespace exact {
namespace {

using Integers = IntegerPolynomial;

int signOf(const Rational& q) {
    return q < 0 ? -1 : (q > 0 ? 1 : 0);
}

// Each remainder a positive multiple of the true one, in integers: the
// signs, which are all the sequence is read for, are the same.
std::vector<Integers> sturmSequence(const Polynomial& p) {
    std::vector<Integers> s{integerMultiple(p), integerMultiple(derivative(p))};
    while (!s.back().empty()) {
        Integers next = positiveRemainder(s[s.size() - 2], s.back());
        for (Integer& x : next) x = -x;
        s.push_back(std::move(next));
    }
    s.pop_back();
    return s;
}

// Sign changes along the sequence at x, zeros skipped.
int signChanges(const std::vector<Integers>& s, const Rational& x) {
    int changes = 0;
    int last = 0;
    for (const Integers& f : s) {
        const int sign = signAt(f, x);
        if (sign == 0) continue;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    return changes;
}

// A power of two beyond every root: Fujiwara's bound 2·max |c(n-k)/c(n)|^(1/k),
// from the numbers' sizes in doubles, then doubled for their rounding and
// taken up to a power of two, so that every halving point is a short dyadic
// rational. Far tighter than Cauchy's 1 + max |c(k)/c(n)|, which costs a
// halving per bit of the largest coefficient.
Rational rootBound(const Polynomial& p) {
    const int n = p.degree();
    const Rational& lead = p.leading();
    const double leadSize = log2Magnitude(numeratorOf(lead)) - log2Magnitude(denominatorOf(lead));
    double most = 0;  // log2 of the largest |c(n-k)/c(n)|^(1/k)
    for (int k = 1; k <= n; ++k) {
        const Rational c = p.coefficient(n - k);
        if (isZero(c)) continue;
        const double size = log2Magnitude(numeratorOf(c)) - log2Magnitude(denominatorOf(c));
        most = std::max(most, (size - leadSize) / k);
    }
    const auto exponent = static_cast<unsigned>(std::ceil(most)) + 2;
    return Rational{power(2, exponent)};
}

// A piece of the halving: (low, high] and the sign changes at its ends.
struct Piece {
    Rational low;
    Rational high;
    int atLow;
    int atHigh;
};

}  // namespace

std::vector<RootInterval> isolateRealRoots(const Polynomial& p) {
    const std::vector<Integers> s = sturmSequence(p);
    const Rational bound = rootBound(p);
    std::vector<Piece> pieces{{.low = -bound,
                               .high = bound,
                               .atLow = signChanges(s, -bound),
                               .atHigh = signChanges(s, bound)}};
    std::vector<RootInterval> roots;
    while (!pieces.empty()) {
        Piece piece = std::move(pieces.back());
        pieces.pop_back();
        const int count = piece.atLow - piece.atHigh;
        if (count == 0) continue;
        if (count == 1) {
            roots.push_back({.low = std::move(piece.low), .high = std::move(piece.high)});
            continue;
        }
        Rational middle = (piece.low + piece.high) / 2;
        const int atMiddle = signChanges(s, middle);
        // The upper half first, so that the stack gives the lower roots first.
        pieces.push_back(
            {.low = middle, .high = piece.high, .atLow = atMiddle, .atHigh = piece.atHigh});
        pieces.push_back({.low = piece.low,
                          .high = std::move(middle),
                          .atLow = piece.atLow,
                          .atHigh = atMiddle});
    }
    // The stack hands them out from the lowest piece up.
    return roots;
}

namespace {

// With a root in (low, high], move low off any other root: a sign change
// between the ends then marks the root, which plain bisection follows.
void clearLowEnd(const Polynomial& p, const Integers& f, RootInterval& root) {
    if (signAt(f, root.low) != 0) return;
    const std::vector<Integers> s = sturmSequence(p);
    while (signAt(f, root.low) == 0) {
        Rational middle = (root.low + root.high) / 2;
        if (signChanges(s, middle) - signChanges(s, root.high) == 1) {
            root.low = std::move(middle);
        } else {
            root.high = std::move(middle);
        }
    }
}

RootInterval narrowIn(const Polynomial& p, const Integers& f, RootInterval root,
                      const Rational& width) {
    if (root.low == root.high) return root;
    if (signAt(f, root.high) == 0) return {.low = root.high, .high = root.high};
    clearLowEnd(p, f, root);
    const int lowSign = signAt(f, root.low);
    while (root.high - root.low > width) {
        Rational middle = (root.low + root.high) / 2;
        const int sign = signAt(f, middle);
        if (sign == 0) return {.low = middle, .high = middle};
        if (sign == lowSign) {
            root.low = std::move(middle);
        } else {
            root.high = std::move(middle);
        }
    }
    return root;
}

}  // namespace

RootInterval narrowRoot(const Polynomial& p, RootInterval root, const Rational& width) {
    return narrowIn(p, integerMultiple(p), std::move(root), width);
}

// The rational root in `root`, if it has one: c(n)·r is then the one integer
// in c(n)·(low, high], the interval being narrower than 1/c(n).
std::optional<Rational> rationalRootIn(const Polynomial& s, const RootInterval& root,
                                       const Integer& lead) {
    const RootInterval narrow = narrowRoot(s, root, ratio(1, Integer{lead * 2}));
    if (narrow.low == narrow.high) return narrow.low;
    const Rational scaledHigh = narrow.high * Rational{lead};
    const Integer k = numeratorOf(scaledHigh) /
                      denominatorOf(scaledHigh);  // toward zero: the neighbours cover it
    for (const Integer& candidate : {Integer{k - 1}, k, Integer{k + 1}}) {
        const Rational r = ratio(candidate, lead);
        if (r > narrow.low && r <= narrow.high && isZero(s.at(r))) return r;
    }
    return std::nullopt;
}

namespace {

Rational tenToThe(int e) {
    if (e >= 0) return Rational{power(10, static_cast<unsigned>(e))};
    return ratio(1, power(10, static_cast<unsigned>(-e)));
}

Integer floorOf(const Rational& q) {
    const Integer num = numeratorOf(q);
    const Integer den = denominatorOf(q);
    Integer quotient = num / den;  // toward zero
    if (num < 0 && quotient * den != num) quotient -= 1;
    return quotient;
}

// floor(log10 x) for x > 0: an estimate from the sizes, made exact by comparing.
int decimalExponent(const Rational& x) {
    const double log2x = log2Magnitude(numeratorOf(x)) - log2Magnitude(denominatorOf(x));
    int e = static_cast<int>(std::floor(log2x * 0.30102999566398120));
    while (tenToThe(e) > x) --e;
    while (tenToThe(e + 1) <= x) ++e;
    return e;
}

// The ten digits x rounds to at the exponent e, half a unit rounding up.
Integer roundedDigits(const Rational& x, int e) {
    return floorOf(x * tenToThe(kSignificantDigits - 1 - e) + ratio(1, 2));
}

// x's own ten digits, x not zero; 9.9999999996 rounds to ten ones' worth,
// which is one digit fewer at the next exponent.
Decimal ownDigits(const Rational& x) {
    const int e = decimalExponent(x < 0 ? Rational{-x} : x);
    Decimal d{.digits = roundedDigits(x, e), .exponent = e, .low = x, .high = x};
    if (abs(d.digits) == power(10, kSignificantDigits)) {
        d.digits /= 10;
        d.exponent += 1;
    }
    return d;
}

}  // namespace

// Rounding to ten digits never turns back as x grows (a number just below a
// power of ten rounds up to it at most), so the ends' roundings agreeing
// means every number between them rounds the same.
std::optional<Decimal> sharedDecimal(const Rational& low, const Rational& high) {
    if (isZero(low) && isZero(high))
        return Decimal{.digits = 0, .exponent = 0, .low = low, .high = high};
    if (signOf(low) * signOf(high) != 1) return std::nullopt;
    const Decimal first = ownDigits(low);
    const Decimal last = ownDigits(high);
    if (first.digits != last.digits || first.exponent != last.exponent) return std::nullopt;
    return Decimal{.digits = first.digits, .exponent = first.exponent, .low = low, .high = high};
}

Decimal decimalOf(const Polynomial& p, RootInterval root) {
    const Integers f = integerMultiple(p);
    for (;;) {
        if (auto decimal = sharedDecimal(root.low, root.high)) return *decimal;
        root = narrowIn(p, f, root, (root.high - root.low) / 16);
    }
}

}  // namespace exact
