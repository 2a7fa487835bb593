// Internal to exact/: the two big-number steps of the multimodular engine,
// an integer reduced modulo a word and an integer built up word by word.
// crt_gmp.cpp or crt_boost.cpp defines them, as CMake chose the backend.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/number.hpp"

namespace exact::modular {

// x mod m, from 0 to m - 1, for m > 0 below 2^63.
[[nodiscard]] std::uint64_t residue(const Integer& x, std::uint64_t m);

// x itself when |x| < bound (bound ≤ 2^62), else nothing.
[[nodiscard]] std::optional<std::int64_t> small(const Integer& x, std::int64_t bound);

// m's entries row by row when each is an integer x with |x| < bound
// (bound ≤ 2^62), else nothing.
[[nodiscard]] std::optional<std::vector<std::int64_t>> integerWords(const Matrix& m,
                                                                    std::int64_t bound);

// x = x·factor + addend.
void multiplyAdd(Integer& x, std::uint64_t factor, std::uint64_t addend);

// q = ±(num/g)/(den/g), for g dividing both exactly and leaving them
// without a common factor, den > 0, minus when negate: set from its parts
// where the library lets a rational be, with no gcd taken, and its storage
// taken where q is written (by the thread that writes it).
void setLowest(Rational& q, const Integer& num, const Integer& den, std::uint64_t g, bool negate);
void setLowest(Rational& q, const Integer& num, const Integer& den, const Integer& g, bool negate);

}  // namespace exact::modular
