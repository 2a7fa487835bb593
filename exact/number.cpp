// The big-number library's side of the exact engine: one block per library.
#include "exact/number.hpp"

namespace exact {

#if KAVREL_EXACT_GMP

std::string_view backendName() noexcept {
    return "GMP";
}

Rational ratio(const Integer& num, const Integer& den) {
    Rational q{num, den};
    q.canonicalize();
    return q;
}

Integer numeratorOf(const Rational& q) {
    return q.get_num();
}

Integer denominatorOf(const Rational& q) {
    return q.get_den();
}

bool isZero(const Rational& q) {
    return sgn(q) == 0;
}

bool isZero(const Integer& x) {
    return sgn(x) == 0;
}

Integer parseDigits(std::string_view digits, int base) {
    if (digits.empty()) return 0;
    return Integer{std::string{digits}, base};
}

Integer power(unsigned base, unsigned exponent) {
    Integer x;
    mpz_ui_pow_ui(x.get_mpz_t(), base, exponent);
    return x;
}

Integer lcm(const Integer& a, const Integer& b) {
    Integer x;
    mpz_lcm(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return x;
}

void eliminationStep(Integer& x, const Integer& pivot, const Integer& a, const Integer& b,
                     const Integer& previous) {
    mpz_mul(x.get_mpz_t(), x.get_mpz_t(), pivot.get_mpz_t());
    mpz_submul(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_divexact(x.get_mpz_t(), x.get_mpz_t(), previous.get_mpz_t());
}

std::string text(const Integer& x) {
    return x.get_str();
}

#else

std::string_view backendName() noexcept {
    return "Boost.Multiprecision cpp_int";
}

Rational ratio(const Integer& num, const Integer& den) {
    // Boost 1.74's rational refuses a negative denominator rather than moving its sign.
    if (den < 0) return Rational{Integer{-num}, Integer{-den}};
    return Rational{num, den};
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

Integer parseDigits(std::string_view digits, int base) {
    if (digits.empty()) return 0;
    return Integer{(base == 16 ? "0x" : "") + std::string{digits}};
}

Integer power(unsigned base, unsigned exponent) {
    return boost::multiprecision::pow(Integer{base}, exponent);
}

Integer lcm(const Integer& a, const Integer& b) {
    return boost::multiprecision::lcm(a, b);
}

void eliminationStep(Integer& x, const Integer& pivot, const Integer& a, const Integer& b,
                     const Integer& previous) {
    x *= pivot;
    x -= a * b;
    x /= previous;
}

std::string text(const Integer& x) {
    return x.str();
}

#endif

std::string text(const Rational& q) {
    const Integer den = denominatorOf(q);
    if (den == 1) return text(numeratorOf(q));
    return text(numeratorOf(q)) + "/" + text(den);
}

}  // namespace exact
