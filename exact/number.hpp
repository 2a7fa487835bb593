// Exact integers and rationals from a big-number library, behind one small interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#if KAVREL_EXACT_GMP
#include <gmpxx.h>
// The word-sized steps need 64-bit limbs, a 64-bit long and 128-bit products.
#if GMP_LIMB_BITS == 64 && defined(__SIZEOF_INT128__) && __SIZEOF_LONG__ == 8
#define KAVREL_EXACT_WORD_STEPS 1
#endif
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
// The same, written into q, whose storage is used again; and q = x.
void setRatio(Rational& q, const Integer& num, const Integer& den);
void setInteger(Rational& q, const Integer& x);
// Parts of a rational: a reference into it where the library keeps them
// as integers (GMP), a copy where it does not.
#if KAVREL_EXACT_GMP
[[nodiscard]] inline const Integer& numeratorOf(const Rational& q) {
    return q.get_num();
}
[[nodiscard]] inline const Integer& denominatorOf(const Rational& q) {
    return q.get_den();
}
#else
[[nodiscard]] Integer numeratorOf(const Rational& q);
[[nodiscard]] Integer denominatorOf(const Rational& q);
#endif
[[nodiscard]] bool isZero(const Rational& q);
[[nodiscard]] bool isZero(const Integer& x);
// log2 |x| to a double's precision; minus infinity for 0. Sizes a number
// without writing it out.
[[nodiscard]] double log2Magnitude(const Integer& x);

[[nodiscard]] Integer fromWord(std::uint64_t word);
// The value of digits (0-9, a-f) in base 10 or 16; 0 for no digits.
[[nodiscard]] Integer parseDigits(std::string_view digits, int base);
[[nodiscard]] Integer power(unsigned base, unsigned exponent);
[[nodiscard]] Integer lcm(const Integer& a, const Integer& b);

// x = a·b; x -= a·b; x = a / b where b is known to divide a.
void multiply(Integer& x, const Integer& a, const Integer& b);
void subtractProduct(Integer& x, const Integer& a, const Integer& b);
void divideExactly(Integer& x, const Integer& a, const Integer& b);

// One stage of fraction-free elimination, for one pivot: every entry x it
// touches becomes (pivot·x - a·b) / previous, where a and b are the entries
// in x's row and in the pivot's row that meet the pivot's column and row,
// and the division is known to be exact. What depends only on the pivot and
// the previous pivot is worked out once, when the stage is made.
class EliminationStage {
public:
    // Both stay referenced, and unchanged, for the stage's lifetime.
    EliminationStage(const Integer& pivot, const Integer& previous);

    void step(Integer& x, const Integer& a, const Integer& b);

private:
    const Integer& pivot_;
    const Integer& previous_;
    Integer scratch_;  // keeps its storage from step to step
#if KAVREL_EXACT_WORD_STEPS
    // While the numbers are small, as they are in the first stages, a step
    // is done in machine words: previous = ±2^shift · odd, and dividing
    // exactly by the odd part is multiplying by its inverse modulo 2^64.
    bool wordSteps_ = false;
    bool pivotIsWord_ = false;
    std::int64_t pivotWord_ = 0;
    bool previousNegative_ = false;
    int previousShift_ = 0;
    std::uint64_t oddInverse_ = 0;
    std::uint64_t previousMagnitude_ = 0;
    [[nodiscard]] bool wordStep(Integer& x, const Integer& a, const Integer& b) const;
#endif
};

// Decimal text: "-12"; for a rational "-3/2", or "5" when the denominator is 1.
[[nodiscard]] std::string text(const Integer& x);
[[nodiscard]] std::string text(const Rational& q);
// The same texts, put at the end of out: many cells share one string.
void appendText(std::string& out, const Integer& x);

}  // namespace exact
