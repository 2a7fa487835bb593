// Internal to matrix/ (not for use outside it).
// The running sum's rounding step in software: the x87's two roundings (to a
// 64-bit significand, then to a float) reproduced with double arithmetic.
//
// The exact sum is hi + lo: hi the sum rounded to a double, lo its error. The
// first rounding can only change the float result where it lands on a point
// halfway between two floats; every such midpoint is a multiple of the double's
// last place, so hi sits on it whenever the exact sum is near enough. Off a
// midpoint, the float nearest hi is the float nearest the exact sum, through
// both roundings. On one, lo decides: within half a 64-bit last place of the
// midpoint, the first rounding lands on it and the second goes to even; further
// away, both round towards lo's side. Signed zeros, subnormal results and
// overflow to infinity are those of the hardware's double-to-float conversion,
// which are the x87's as well.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mat::rounding {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the software rounding works on IEEE binary32 and binary64");
// x87 math (32-bit x86 by default) would round each double result twice; the
// build asks for SSE2 math there (cmake/FloatMath.cmake).
static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1,
              "the software rounding needs double arithmetic rounded to double "
              "(on 32-bit x86: -msse2 -mfpmath=sse)");

// The NaN an invalid operation (inf - inf, 0 * inf, inf / inf) gives on the
// x87 and SSE units: negative, so it prints as "-nan". Used wherever another
// processor's default NaN would print otherwise.
inline constexpr std::uint32_t kInvalidNanBits = 0xFFC00000;

namespace detail {

inline constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;
inline constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
inline constexpr int kBias = 1023;

// The unbiased exponent of a normal double given by its bits.
[[nodiscard]] inline int exponentOf(std::uint64_t bits) noexcept {
    return static_cast<int>((bits >> 52) & 0x7FF) - kBias;
}

// The error of hi = a + b: a + b == hi + lo exactly (Knuth's two-sum, without
// a branch; exact whenever the sum does not overflow).
[[nodiscard]] inline double sumError(double a, double b, double hi) noexcept {
    const double bPart = hi - a;
    const double aPart = hi - bPart;
    return (a - aPart) + (b - bPart);
}

// Whether the normal double with these bits lies exactly halfway between two
// adjacent floats, the float's exponent taken as unbounded above.
[[nodiscard]] inline bool isFloatMidpoint(std::uint64_t bits) noexcept {
    const int exponent = exponentOf(bits);
    // The double's significand bits below the float's last place: 52 - 23 down
    // to 2^-126; below that the float's last place stays at 2^-149.
    const int below = exponent >= -126 ? 29 : -97 - exponent;
    if (below > 53) return false;
    const std::uint64_t significand = (bits & kFractionBits) | kHiddenBit;
    const std::uint64_t low = significand & ((std::uint64_t{1} << below) - 1);
    return low == std::uint64_t{1} << (below - 1);
}

// The float for hi + lo where hi is a float midpoint and lo is not zero.
[[nodiscard]] inline float resolveMidpoint(double hi, double lo) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(hi);
    const bool outward = std::signbit(hi) == std::signbit(lo);
    // Half a 64-bit last place at hi's exponent. Just below a power of two it
    // would be half as much, but the only midpoint that is a power of two is
    // 2^-150, and everything just below it rounds to zero on either count.
    const int halfPlace = exponentOf(bits) - 64;
    const auto reach = std::bit_cast<double>(static_cast<std::uint64_t>(halfPlace + kBias) << 52);
    // Ties of the first rounding go to the midpoint: its 64-bit significand is even.
    if (std::fabs(lo) <= reach) return static_cast<float>(hi);
    // The neighbouring double on lo's side is off the midpoint, on the same side.
    return static_cast<float>(std::bit_cast<double>(outward ? bits + 1 : bits - 1));
}

// The float for a sum that is infinite or not a number. An invalid operation
// (inf - inf, 0 * inf) gives the x87's default NaN, which is negative, so that
// a determinant printed as "-nan" there is printed so here too; a NaN operand
// passes through.
[[nodiscard]] inline float nonFinite(double hi, float sum, float minor, float entry) noexcept {
    if (!std::isnan(hi) || std::isnan(sum) || std::isnan(minor) || std::isnan(entry)) {
        return static_cast<float>(hi);
    }
    return std::bit_cast<float>(kInvalidNanBits);
}

}  // namespace detail

// sum + minor*entry (or minus it), rounded to a 64-bit significand with an
// exponent that never overflows or underflows, then to a float; ties to even
// in both. The results are those of the x87 extended format, bit for bit,
// but for the payload of a NaN that comes from a NaN operand.
[[nodiscard]] inline float software(float sum, float minor, float entry, bool subtract) noexcept {
    // 24 by 24 significand bits and a binary exponent within [-298, 256]: exact.
    const double product = static_cast<double>(minor) * static_cast<double>(entry);
    // Subtracted, not added negated: a NaN product keeps its sign, as on the x87.
    const double hi = subtract ? sum - product : sum + product;
    const auto bits = std::bit_cast<std::uint64_t>(hi);
    // Nearly every step: finite, in the float's normal range and off a
    // midpoint, where the conversion alone rounds right. One range test on
    // the biased exponent and one on the 29 bits below the float's last place.
    constexpr std::uint64_t kLowestNormal = detail::kBias - 126;
    constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
    if (((bits >> 52) & 0x7FF) - kLowestNormal <= 0x7FE - kLowestNormal &&
        (bits & kBelowFloat) != std::uint64_t{1} << 28) [[likely]] {
        return static_cast<float>(hi);
    }
    if (!std::isfinite(hi)) return detail::nonFinite(hi, sum, minor, entry);
    // A finite exact sum is zero (hi carries IEEE's sign for it) or at least
    // 2^-298 in magnitude, so hi is a normal double.
    if (hi == 0.0) return static_cast<float>(hi);
    if (!detail::isFloatMidpoint(bits)) return static_cast<float>(hi);
    const double lo = detail::sumError(static_cast<double>(sum), subtract ? -product : product, hi);
    if (lo == 0.0) return static_cast<float>(hi);
    return detail::resolveMidpoint(hi, lo);
}

}  // namespace mat::rounding
