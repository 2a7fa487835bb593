// Integer polynomials: scaling from rationals, pseudo-remainders and signs at rational points.
#include "exact/integer_polynomial.hpp"

#include <cstddef>
#include <utility>

namespace exact {

IntegerPolynomial integerMultiple(const Polynomial& p) {
    // Once multiplied by the least common multiple of the denominators, each coefficient is an
    // integer, so its numerator is the whole value. For 2/3 + 4/5·x the multiple is 15, giving 10
    // and 12, and removing the content 2 leaves 5 and 6.
    Integer common = 1;
    for (const Rational& c : p.coefficients()) common = lcm(common, denominatorOf(c));
    IntegerPolynomial out;
    for (const Rational& c : p.coefficients()) {
        const Rational scaled = c * Rational{common};
        out.push_back(numeratorOf(scaled));
    }
    removeContent(out);
    return out;
}

Polynomial polynomialOf(const IntegerPolynomial& p) {
    std::vector<Rational> c;
    for (const Integer& x : p) c.emplace_back(x);
    return Polynomial{std::move(c)};
}

void removeContent(IntegerPolynomial& p) {
    Integer content = 0;
    for (const Integer& x : p) content = greatestCommonDivisor(content, x);
    // The gcd is 0 for an empty or all-zero p, where dividing would fail.
    if (isZero(content) || content == 1) return;
    for (Integer& x : p) x /= content;
}

// Each step: a := c·a - (top of a)·x^shift·b, which clears the top of a.
IntegerPolynomial positiveRemainder(IntegerPolynomial a, const IntegerPolynomial& b) {
    const Integer& c = b.back();
    bool turned = false;  // c^k < 0
    while (a.size() >= b.size()) {
        // A copy, since the scaling below changes a.back() before top is used.
        const Integer top = a.back();
        const std::size_t shift = a.size() - b.size();
        for (Integer& x : a) x *= c;
        for (std::size_t j = 0; j < b.size(); ++j) a[shift + j] -= top * b[j];
        // Each step multiplies a by c, so only an odd number of steps with c < 0 turns the sign.
        // For x² + 1 by -2x + 1 two steps leave 5, which is (-2)²·5/4, and no turn is needed.
        if (c < 0) turned = !turned;
        a.pop_back();
        while (!a.empty() && isZero(a.back())) a.pop_back();
    }
    if (turned)
        for (Integer& x : a) x = -x;
    removeContent(a);
    return a;
}

int signAt(const IntegerPolynomial& p, const Rational& x) {
    if (p.empty()) return 0;
    // b^d·p(a/b) = sum p(k)·a^k·b^(d-k), of p's sign at x since b > 0.
    const Integer a = numeratorOf(x);
    const Integer b = denominatorOf(x);
    // For x² - 2 at 3/2 the sum goes 1, 3, then 9 - 2·4 = 1: positive, as 1/4 is.
    Integer sum = p.back();
    Integer bPower = b;
    for (std::size_t k = p.size() - 1; k-- > 0;) {
        sum *= a;
        sum += p[k] * bPower;
        bPower *= b;
    }
    return sum < 0 ? -1 : (sum > 0 ? 1 : 0);
}

}  // namespace exact
