// The exact engine's numbers on GMP, through gmpxx: the types behind
// exact/number.hpp when CMake chose GMP (its include path finds this file).
#pragma once

#include <gmpxx.h>

#include <cstdint>

namespace exact {

using Integer = mpz_class;
using Rational = mpq_class;
// The word an integer's magnitude is kept in, for the memory estimates.
using Limb = mp_limb_t;

// GMP keeps the parts of a rational as integers: a reference into it.
[[nodiscard]] inline const Integer& numeratorOf(const Rational& q) {
    return q.get_num();
}
[[nodiscard]] inline const Integer& denominatorOf(const Rational& q) {
    return q.get_den();
}

namespace detail {

// An elimination stage's pivots as machine words, while the numbers are
// small, as they are in the first stages (exact/word_step.hpp does the
// steps): previous = ±2^shift·odd, and dividing exactly by odd is
// multiplying by its inverse modulo 2^64.
struct WordStage {
    bool usable = false;  // previous is a word: a step may be done in words
    bool pivotIsWord = false;
    std::int64_t pivot = 0;
    bool negative = false;  // previous < 0
    int shift = 0;
    std::uint64_t magnitude = 0;  // |previous|
    std::uint64_t oddInverse = 0;
};

}  // namespace detail
}  // namespace exact
