// Internal to exact/ (the GMP backend's elimination steps use it): one
// fraction-free step in machine words, (pivot·x - a·b) / previous, for
// operands below 2^62 in magnitude.
//
// Every operand below 2^62 makes pivot·x - a·b fit in 126 bits. When it is
// also below |previous|·2^62 the quotient is below 2^62, and so it is the
// exact quotient of its odd part's division taken modulo 2^64: shift out
// previous's factors of two, multiply by the inverse of its odd part.
// Where the compiler has no 128-bit integers the step declines, and every
// step is done in big numbers.
#pragma once

#include <bit>
#include <cstdint>

#include "number_backend.hpp"

namespace exact::word {

constexpr int kBits = 62;  // operands and quotients below 2^kBits in magnitude

// The inverse of an odd number modulo 2^64: each Newton step doubles the
// bits that are right, from the 3 that odd·odd ≡ 1 (mod 8) gives.
[[nodiscard]] constexpr std::uint64_t inverseModWord(std::uint64_t odd) noexcept {
    std::uint64_t inverse = odd;
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

// The divisor's part of a stage for the previous pivot; not usable for 0.
inline void setPrevious(detail::WordStage& stage, std::int64_t previous) noexcept {
    if (previous == 0) return;
    stage.usable = true;
    stage.negative = previous < 0;
    stage.magnitude = static_cast<std::uint64_t>(previous < 0 ? -previous : previous);
    stage.shift = std::countr_zero(stage.magnitude);
    stage.oddInverse = inverseModWord(stage.magnitude >> stage.shift);
}

// (pivot·x - a·b) / previous into `quotient` when it is below 2^62; false
// when it is not, or there are no 128-bit integers.
[[nodiscard]] inline bool step(const detail::WordStage& stage, std::int64_t x, std::int64_t a,
                               std::int64_t b, std::int64_t& quotient) noexcept {
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = __int128;
    __extension__ using WideMagnitude = unsigned __int128;
    const Wide t = Wide{stage.pivot} * x - Wide{a} * b;
    const WideMagnitude magnitude = static_cast<WideMagnitude>(t < 0 ? -t : t);
    if (magnitude >= WideMagnitude{stage.magnitude} << kBits) return false;
    const auto odd = static_cast<std::uint64_t>(magnitude >> stage.shift);
    const auto q = static_cast<std::int64_t>(odd * stage.oddInverse);
    quotient = (t < 0) != stage.negative ? -q : q;
    return true;
#else
    (void)stage, (void)x, (void)a, (void)b, (void)quotient;
    return false;
#endif
}

}  // namespace exact::word
