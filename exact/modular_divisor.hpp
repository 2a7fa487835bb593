// Internal to exact/: a large divisor of det B from one system B·x = b
// solved exactly by p-adic (Dixon's) lifting, so that few primes are left
// to find the rest of the determinant.
//
// By Cramer's rule x = adj(B)·b / det B, so the denominators of x, in
// lowest terms, divide det B, and their least common multiple d is
// usually det B itself or very nearly. x comes from its p-adic digits:
// with C = B⁻¹ modulo p (its LU factors) and r = b, each digit is
// C·r modulo p and r becomes (r - B·digit) / p, exactly; r stays as small
// as B's rows, so the steps are on words. Once p^L is above 2·N·D, N and
// D bounds of x's numerators and denominators from Hadamard's bound, the
// rational number with those bounds that x is congruent to modulo p^L is
// unique and found by the extended Euclidean algorithm; no answer is
// guessed, and one that breaks the bounds is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/modular_word.hpp"
#include "exact/number.hpp"

namespace exact::modular {

struct Divisor {
    Integer value;     // d > 0, which divides det B
    Word prime;        // the prime of the lifting, which does not divide det B
    Word determinant;  // det B modulo it
};

// Whether B's entries (row by row, words) are small enough for the
// lifting's steps on words.
[[nodiscard]] bool liftable(const std::vector<std::int64_t>& b, std::size_t n) noexcept;

// adjugateBits and determinantBits bound every (n-1)-minor of B and det B
// as log2 of their magnitude. Nothing when B is singular modulo the prime.
[[nodiscard]] std::optional<Divisor> determinantDivisor(const std::vector<std::int64_t>& b,
                                                        std::size_t n, Word prime,
                                                        double adjugateBits,
                                                        double determinantBits);

// The most determinantDivisor holds at once besides b, in bytes: the LU
// factors while U is made by columns, or the factors with every p-adic
// digit of x, and the numbers of the reconstruction, each below p^L.
[[nodiscard]] std::size_t divisorScratchBytes(std::size_t n, double adjugateBits,
                                              double determinantBits) noexcept;

}  // namespace exact::modular
