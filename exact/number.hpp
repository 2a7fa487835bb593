// Exact integers and rationals from a big-number library, behind one small interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Integer, Rational, numeratorOf and denominatorOf of the library CMake
// chose: exact/gmp/number_backend.hpp (GMP through gmpxx, where it is found)
// or exact/boost/number_backend.hpp (Boost.Multiprecision's header-only
// integers). The rest of the engine uses only the operators both share and
// the functions below, which number_gmp.cpp or number_boost.cpp define.
#include "number_backend.hpp"

namespace exact {

// The name of the library in use, for the build's report and the benchmarks.
[[nodiscard]] std::string_view backendName() noexcept;

// From now on a number whose memory cannot be had throws std::bad_alloc,
// as every other allocation does, rather than ending the process: the
// calculation that needed it is abandoned and said to be short of memory.
// Process-wide, so each program calls it once, first thing.
void throwWhenMemoryRunsOut() noexcept;

// num/den in lowest terms with a positive denominator; den is not zero.
[[nodiscard]] Rational ratio(const Integer& num, const Integer& den);
// The same, written into q, whose storage is used again; and q = x.
void setRatio(Rational& q, const Integer& num, const Integer& den);
void setInteger(Rational& q, const Integer& x);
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
// The greatest common divisor, never negative; gcd(0, b) = |b|.
[[nodiscard]] Integer greatestCommonDivisor(const Integer& a, const Integer& b);

// x = a·b; x -= a·b; x = a / b where b is known to divide a.
void multiply(Integer& x, const Integer& a, const Integer& b);
void subtractProduct(Integer& x, const Integer& a, const Integer& b);
void divideExactly(Integer& x, const Integer& a, const Integer& b);
// The product of all the factors; 1 for none.
[[nodiscard]] inline Integer product(const std::vector<Integer>& factors) {
    Integer p = 1;
    for (const Integer& f : factors) p *= f;
    return p;
}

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
    Integer scratch_;            // keeps its storage from step to step
    detail::WordStage words_{};  // what the backend needs to step in machine words
};

// Decimal text: "-12"; for a rational "-3/2", or "5" when the denominator is 1.
[[nodiscard]] std::string text(const Integer& x);
[[nodiscard]] std::string text(const Rational& q);
// The same texts, put at the end of out: many cells share one string.
void appendText(std::string& out, const Integer& x);

}  // namespace exact
