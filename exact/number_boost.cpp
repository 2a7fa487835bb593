// The exact engine's numbers on Boost.Multiprecision's cpp_int: the functions of exact/number.hpp.
#include <cmath>
#include <limits>
#include <string>

#include "exact/number.hpp"

namespace exact {

// Carries out the exact engine's arithmetic by handing it to Boost.Multiprecision's own operators
// and functions. Fractions are built through ratio, which moves a negative denominator's sign to
// the numerator, and text then prints numerator and denominator separately. An elimination stage
// keeps references to its two pivots and one scratch integer, and each step works in big integers
// throughout.
std::string_view backendName() noexcept {
    return "Boost.Multiprecision cpp_int";
}

// cpp_int takes its limbs from std::allocator, which throws already.
void throwWhenMemoryRunsOut() noexcept {}

Rational ratio(const Integer& num, const Integer& den) {
    // Boost 1.74's rational refuses a negative denominator rather than moving its sign.
    if (den < 0) return Rational{Integer{-num}, Integer{-den}};
    return Rational{num, den};
}

void setRatio(Rational& q, const Integer& num, const Integer& den) {
    q = ratio(num, den);
}

void setInteger(Rational& q, const Integer& x) {
    q = x;
}

Integer fromWord(std::uint64_t word) {
    return Integer{word};
}

Integer numeratorOf(const Rational& q) {
    return boost::multiprecision::numerator(q);
}

Integer denominatorOf(const Rational& q) {
    return boost::multiprecision::denominator(q);
}

bool isZero(const Rational& q) {
    return q.is_zero();
}

bool isZero(const Integer& x) {
    return x.is_zero();
}

// The top 53 bits or fewer as a double, and the bits shifted out.
double log2Magnitude(const Integer& x) {
    // Zero has to leave here, since msb throws for it, as it does for a negative number; hence the
    // sign is dropped next.
    if (x.is_zero()) return -std::numeric_limits<double>::infinity();
    Integer magnitude{x};
    if (magnitude.sign() < 0) magnitude.backend().negate();
    const std::size_t top = boost::multiprecision::msb(magnitude);
    // With top = 60 the shift is 8: head keeps bits 8 to 60, 53 in all, so it converts to a double
    // exactly.
    const std::size_t shift = top > 52 ? top - 52 : 0;
    const Integer head = magnitude >> shift;
    return static_cast<double>(shift) + std::log2(head.convert_to<double>());
}

Integer parseDigits(std::string_view digits, int base) {
    // Boost reads a leading 0 as octal: "050" would be 40, and "019" throws.
    const std::size_t first = digits.find_first_not_of('0');
    // No digits and all zeros both end here with 0.
    if (first == std::string_view::npos) return 0;
    return Integer{(base == 16 ? "0x" : "") + std::string{digits.substr(first)}};
}

Integer power(unsigned base, unsigned exponent) {
    return boost::multiprecision::pow(Integer{base}, exponent);
}

Integer lcm(const Integer& a, const Integer& b) {
    return boost::multiprecision::lcm(a, b);
}

Integer greatestCommonDivisor(const Integer& a, const Integer& b) {
    Integer x = boost::multiprecision::gcd(a, b);
    if (x < 0) x = -x;
    return x;
}

void multiply(Integer& x, const Integer& a, const Integer& b) {
    x = a * b;
}

void subtractProduct(Integer& x, const Integer& a, const Integer& b) {
    x -= a * b;
}

void divideExactly(Integer& x, const Integer& a, const Integer& b) {
    // Integer division drops a remainder silently (7 / 2 gives 3), so b must divide a.
    x = a / b;
}

EliminationStage::EliminationStage(const Integer& pivot, const Integer& previous)
    : pivot_(pivot), previous_(previous) {}

void EliminationStage::step(Integer& x, const Integer& a, const Integer& b) {
    // x is overwritten only at the end. With pivot 4, previous 2, x = 5, a = 2, b = 6: 20, then 8,
    // then 4.
    scratch_ = x * pivot_;
    scratch_ -= a * b;
    x = scratch_ / previous_;
}

std::string text(const Integer& x) {
    return x.str();
}

std::string text(const Rational& q) {
    const Integer den = denominatorOf(q);
    if (den == 1) return text(numeratorOf(q));
    return text(numeratorOf(q)) + "/" + text(den);
}

void appendText(std::string& out, const Integer& x) {
    out += text(x);
}

}  // namespace exact
