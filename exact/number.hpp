// Exact integers and rationals from a big-number library, behind one small interface.
#pragma once

#include <string>
#include <string_view>

#if KAVREL_EXACT_GMP
#include <gmpxx.h>
#else
#include <boost/multiprecision/cpp_int.hpp>
#endif

namespace exact {

// GMP through gmpxx where it is found; otherwise Boost.Multiprecision's
// header-only integers, which need no library at all. The rest of the
// engine uses only the operators both share and the functions below.
#if KAVREL_EXACT_GMP
using Integer = mpz_class;
using Rational = mpq_class;
#else
using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;
#endif

// The name of the library in use, for the build's report and the benchmarks.
[[nodiscard]] std::string_view backendName() noexcept;

// num/den in lowest terms with a positive denominator; den is not zero.
[[nodiscard]] Rational ratio(const Integer& num, const Integer& den);
[[nodiscard]] Integer numeratorOf(const Rational& q);
[[nodiscard]] Integer denominatorOf(const Rational& q);
[[nodiscard]] bool isZero(const Rational& q);
[[nodiscard]] bool isZero(const Integer& x);

// The value of digits (0-9, a-f) in base 10 or 16; 0 for no digits.
[[nodiscard]] Integer parseDigits(std::string_view digits, int base);
[[nodiscard]] Integer power(unsigned base, unsigned exponent);
[[nodiscard]] Integer lcm(const Integer& a, const Integer& b);

// One step of fraction-free elimination: x = (pivot*x - a*b) / previous,
// where the division is known to be exact.
void eliminationStep(Integer& x, const Integer& pivot, const Integer& a, const Integer& b,
                     const Integer& previous);

// Decimal text: "-12"; for a rational "-3/2", or "5" when the denominator is 1.
[[nodiscard]] std::string text(const Integer& x);
[[nodiscard]] std::string text(const Rational& q);

}  // namespace exact
