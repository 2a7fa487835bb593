// p(b + t·i) or p(t + b·i) split into its real and imaginary parts, and their greatest common
// divisor.
#include "exact/line_roots.hpp"

#include <utility>

namespace exact {

Polynomial rootsOnLine(const Polynomial& p, FixedPart fixed, const Rational& b) {
    // z = x + y·i along the line, one of x and y the constant b and the other t.
    const Polynomial constant{b};
    const Polynomial t = Polynomial::variable();
    const Polynomial& x = fixed == FixedPart::real ? constant : t;
    const Polynomial& y = fixed == FixedPart::real ? t : constant;
    Polynomial real;
    Polynomial imaginary;
    // (real + imaginary·i)·(x + y·i) + c, from the top coefficient down.
    for (auto c = p.coefficients().rbegin(); c != p.coefficients().rend(); ++c) {
        Polynomial nextReal = real * x - imaginary * y + Polynomial{*c};
        imaginary = real * y + imaginary * x;
        real = std::move(nextReal);
    }
    return greatestCommonDivisor(real, imaginary);
}

}  // namespace exact
