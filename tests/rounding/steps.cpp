// Random and hand-built operands for one running-sum step.
#include "tests/rounding/steps.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace steps {
namespace {

// c * 2^exponent as a float, for an integer c of at most 24 bits.
float scaled(std::int64_t c, int exponent) {
    return std::ldexp(static_cast<float>(c), exponent);
}

}  // namespace

std::string describe(const Step& step) {
    char text[96];
    std::snprintf(text, sizeof text, "sum %08x %s minor %08x * entry %08x",
                  std::bit_cast<std::uint32_t>(step.sum), step.subtract ? "-" : "+",
                  std::bit_cast<std::uint32_t>(step.minor),
                  std::bit_cast<std::uint32_t>(step.entry));
    return text;
}

float Maker::anyBits() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
}

float Maker::special() {
    constexpr float kSpecials[] = {0.0f,
                                   std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::min(),
                                   std::numeric_limits<float>::denorm_min(),
                                   1.0f};
    return signed_(kSpecials[pick(0, static_cast<int>(std::size(kSpecials)) - 1)]);
}

// A float with 24 random significant bits and its leading bit at 2^exponent,
// the exponent drawn from [low, high]; below 2^-126 it is rounded to a subnormal.
float Maker::finite(int lowExponent, int highExponent) {
    const int exponent = pick(lowExponent, highExponent);
    return signed_(scaled(pick(1 << 23, (1 << 24) - 1), exponent - 23));
}

// A sum whose size is near the product's, so that the terms carry or cancel;
// some products lie at the top or the bottom of the float range.
Step Maker::interacting() {
    const int target = coin() ? pick(-100, 100) : (coin() ? pick(-190, -120) : pick(110, 135));
    const int minorExponent = std::clamp(target - pick(-126, 127), -126, 127);
    const float minor = finite(minorExponent, minorExponent);
    const int entryExponent = std::clamp(target - minorExponent, -126, 127);
    const float entry = finite(entryExponent, entryExponent);
    const int sumExponent = std::clamp(minorExponent + entryExponent + pick(-30, 30), -149, 127);
    return {finite(sumExponent, sumExponent), minor, entry, coin()};
}

Step Maker::random() {
    switch (pick(0, 3)) {
        case 0:
            return {anyBits(), anyBits(), anyBits(), coin()};
        case 1:
            return {coin() ? special() : finite(-149, 127), coin() ? special() : finite(-149, 127),
                    coin() ? special() : finite(-149, 127), coin()};
        case 2:
            return interacting();
        default: {
            // The sum within a few float places of the product it is reduced by.
            const float minor = finite(-60, 60);
            const float entry = finite(-60, 60);
            const auto near = static_cast<float>(static_cast<double>(minor) * entry);
            const auto bits =
                std::bit_cast<std::uint32_t>(near) + static_cast<std::uint32_t>(pick(-2, 2));
            const bool subtract = coin();
            const float sum = std::bit_cast<float>(bits);
            return {subtract ? sum : -sum, minor, entry, subtract};
        }
    }
}

Step Maker::nearMidpointByProduct(Range range) {
    // The sum is n float places of 2^(47+k); the product, (2^46 - a^2) * 2^k,
    // adds half a place less a^2 * 2^k, or takes half a place and adds it back.
    int k = -196;
    std::int64_t n = 0;
    if (range == Range::normal) {
        k = pick(-126, 127) - 70;
        n = pick(1 << 23, (1 << 24) - 1);
    } else if (range == Range::overflow) {
        k = 127 - 70;
        n = (1 << 24) - pick(1, 4);
    } else if (pick(0, 7) != 0) {
        const int width = pick(1, 23);
        n = pick(1 << (width - 1), (1 << width) - 1);
    }
    const int a = pick(0, 12);
    const int k1 = k / 2;
    float minor = signed_(scaled((1 << 23) + a, k1));
    float entry = scaled((1 << 23) - a, k - k1);
    if (coin()) std::swap(minor, entry);
    return {signed_(scaled(n, 47 + k)), minor, entry, coin()};
}

Step Maker::nearMidpointBySum(Range range) {
    // p = c * m * 2^j with c * m odd and of 25 bits: halfway between two floats.
    std::int64_t c = 31;
    std::int64_t m = 1082401;  // 31 * 1082401 = 2^25 - 1: the overflow threshold
    const int exponent = range == Range::overflow ? 127 : pick(-77, 127);
    if (range != Range::overflow || coin()) {
        c = 2 * pick(1, 127) + 1;
        const auto low = ((std::int64_t{1} << 24) + c - 1) / c;
        const auto high = ((std::int64_t{1} << 25) - 1) / c;
        m = 2 * pick(static_cast<int>(low / 2), static_cast<int>((high - 1) / 2)) + 1;
    }
    const int j = exponent - 24;
    float minor = signed_(scaled(c, j / 2));
    float entry = scaled(m, j - j / 2);
    if (coin()) std::swap(minor, entry);
    // The sum is t units of 2^(exponent - 64 - f): t = 2^f is exactly half a
    // 64-bit last place, one unit more or less falls just outside or inside.
    const int f = pick(0, 8);
    const std::int64_t t =
        coin() ? std::max<std::int64_t>(0, (1 << f) + pick(-2, 2)) : pick(0, 1 << 20);
    return {signed_(scaled(t, exponent - 64 - f)), minor, entry, coin()};
}

}  // namespace steps
