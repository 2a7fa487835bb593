// The fraction renderer: the shortest fraction close enough to a number.
#include "present/fraction.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace present {
namespace {

constexpr const char* kNoFraction = "n/a";

// The distance |r - q*frac| must be strictly below this; the literal is the
// double nearest to 0.00005.
constexpr double kTolerance = 0.00005;

constexpr double kInt32Min = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kInt32Max = static_cast<double>(std::numeric_limits<std::int32_t>::max());

struct Match {
    std::int64_t q;
    std::int64_t r;
};

// The value truncated toward zero, when it is finite and fits in 32 bits.
[[nodiscard]] std::optional<std::int32_t> integerPart(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double truncated = std::trunc(value);
    if (truncated < kInt32Min || truncated > kInt32Max) return std::nullopt;
    return static_cast<std::int32_t>(truncated);
}

// The first pair (q, r) in the order of a scan over every denominator and
// every offset of the window. The tolerance is far below one half, so only
// the integer nearest to q*frac can ever match: testing that one integer per
// denominator gives the scan's first pair in maxDenominator steps instead of
// maxDenominator * (maxDenominator + 1).
[[nodiscard]] std::optional<Match> firstMatch(double frac, std::int32_t maxDenominator) {
    const std::int64_t half = maxDenominator / 2;
    // |frac| < 1 and q < 2^31, so |t| < 2^31 and its nearest integer fits.
    // std::round does not depend on the rounding mode; how it breaks a tie
    // does not matter, as a half-integer t is matched by neither neighbour.
    for (std::int64_t q = 1; q <= maxDenominator; ++q) {
        const double t = static_cast<double>(q) * frac;
        const auto r = static_cast<std::int64_t>(std::round(t));
        if (r < -half || r > half) continue;
        if (std::fabs(static_cast<double>(r) - t) < kTolerance) return Match{q, r};
    }
    return std::nullopt;
}

}  // namespace

std::string intText(std::int32_t v) {
    // std::to_string writes INT_MIN correctly: it never negates the value.
    return std::to_string(v);
}

std::string fractionText(double value, std::int32_t maxDenominator) {
    if (maxDenominator < 1) return kNoFraction;
    const std::optional<std::int32_t> ip = integerPart(value);
    if (!ip) return kNoFraction;
    // Exact: a double minus its own truncation needs no rounding.
    const double frac = value - static_cast<double>(*ip);
    const std::optional<Match> match = firstMatch(frac, maxDenominator);
    if (!match) return kNoFraction;
    // Formed in 64 bits: |ip * q| < 2^62. A double that does not come from a
    // float can push the numerator out of the 32-bit range.
    const std::int64_t p = std::int64_t{*ip} * match->q + match->r;
    if (p < std::numeric_limits<std::int32_t>::min() ||
        p > std::numeric_limits<std::int32_t>::max())
        return kNoFraction;
    std::string text = intText(static_cast<std::int32_t>(p));
    if (match->q == 1) return text;
    return text + "/" + intText(static_cast<std::int32_t>(match->q));
}

}  // namespace present
