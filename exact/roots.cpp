// The roots of a polynomial: rational ones by the rational root theorem on the isolated real
// roots, a remaining quadratic's surds, and the decimals of what is left.
#include "exact/roots.hpp"

#include <utility>

namespace exact {
namespace {

// x - r
Polynomial linearFactor(const Rational& r) {
    return Polynomial{std::vector<Rational>{Rational{-r}, Rational{1}}};
}

// Divides r out of p as often as it goes: the multiplicity.
int divideOut(Polynomial& p, const Rational& r) {
    const Polynomial factor = linearFactor(r);
    int multiplicity = 0;
    for (;;) {
        Division d = divide(p, factor);
        if (!d.remainder.isZero()) return multiplicity;
        p = std::move(d.quotient);
        ++multiplicity;
    }
}

// The real and complex roots of each square-free factor as decimals.
void decimalRoots(const Polynomial& remaining, Roots& roots) {
    const std::vector<Polynomial> factors = squareFreeFactors(remaining);
    for (std::size_t k = 0; k < factors.size(); ++k) {
        const Polynomial& f = factors[k];
        if (f.degree() < 1) continue;
        const int multiplicity = static_cast<int>(k) + 1;
        const std::vector<RootInterval> intervals = isolateRealRoots(f);
        for (const RootInterval& root : intervals)
            roots.real.push_back({.value = decimalOf(f, root), .multiplicity = multiplicity});
        const int pairs = (f.degree() - static_cast<int>(intervals.size())) / 2;
        roots.complexCount += 2 * pairs * multiplicity;
        for (ComplexDecimal& z : complexRootsOf(f, pairs).value_or(std::vector<ComplexDecimal>{}))
            roots.complex.push_back({.value = std::move(z), .multiplicity = multiplicity});
    }
}

}  // namespace

Roots rootsOf(const Polynomial& p) {
    Roots roots;
    Polynomial rest = primitivePart(p);
    if (rest.degree() >= 1) {
        const Polynomial s = squareFreePart(rest);
        const Integer lead = numeratorOf(rest.leading());
        for (const RootInterval& root : isolateRealRoots(s)) {
            if (auto r = rationalRootIn(s, root, lead)) {
                const int multiplicity = divideOut(rest, *r);
                roots.rational.push_back({.value = std::move(*r), .multiplicity = multiplicity});
            }
        }
    }
    roots.remaining = primitivePart(rest);
    if (roots.remaining.degree() == 2) {
        roots.quadratic = quadraticRoots(roots.remaining);
    } else if (roots.remaining.degree() >= 3) {
        decimalRoots(roots.remaining, roots);
    }
    return roots;
}

// (-B ± √(B² - 4AC)) / 2A, with the square factors below kSquareSearch taken
// out of the root and the common factor of the three integers cancelled.
QuadraticRoots quadraticRoots(const Polynomial& quadratic) {
    const Polynomial q = primitivePart(quadratic);
    const Integer a = numeratorOf(q.coefficient(2));
    const Integer b = numeratorOf(q.coefficient(1));
    const Integer c = numeratorOf(q.coefficient(0));
    Integer d = b * b - 4 * a * c;
    Integer s = 1;
    for (unsigned k = 2; k < kSquareSearch; ++k) {
        const Integer square = Integer{k} * k;
        if (square > d && square > -d) break;
        while (isZero(Integer{d % square})) {
            d /= square;
            s *= k;
        }
    }
    const Integer g = greatestCommonDivisor(greatestCommonDivisor(b, s), Integer{2 * a});
    return {.a = Integer{-b / g}, .s = Integer{s / g}, .d = d, .c = Integer{2 * a / g}};
}

// Yun's algorithm: with a = gcd(p, p'), b = p/a holds every root once and
// c - b' (c = p'/a) vanishes exactly on the roots of multiplicity above the
// one being peeled; gcd(b, c - b') is the factor of the current multiplicity.
std::vector<Polynomial> squareFreeFactors(const Polynomial& p) {
    std::vector<Polynomial> factors;
    const Polynomial dp = derivative(p);
    const Polynomial a = greatestCommonDivisor(p, dp);
    Polynomial b = divideExactly(p, a);
    Polynomial d = divideExactly(dp, a) - derivative(b);
    while (b.degree() >= 1) {
        Polynomial factor = greatestCommonDivisor(b, d);
        b = divideExactly(b, factor);
        const Polynomial c = divideExactly(d, factor);
        d = c - derivative(b);
        factors.push_back(std::move(factor));
    }
    return factors;
}

}  // namespace exact
