// The fraction renderer against a literal scan of every denominator and offset.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "present/fraction.hpp"

namespace {

// The slow reference: every pair (q, r) in order, each distance computed
// and compared as it stands. Obviously right, and N * (N + 1) steps for a
// value without a fraction.
std::string literalScan(double value, std::int32_t n) {
    if (n < 1 || !std::isfinite(value)) return "n/a";
    const double truncated = std::trunc(value);
    if (truncated < -2147483648.0 || truncated > 2147483647.0) return "n/a";
    const auto ip = static_cast<std::int32_t>(truncated);
    const double frac = value - ip;
    for (std::int32_t q = 1; q <= n; ++q) {
        const double t = q * frac;
        for (std::int32_t r = -(n / 2); r <= n / 2; ++r) {
            const double d = r - t;
            if (std::fabs(d) < 0.00005) {
                const std::int64_t p = std::int64_t{ip} * q + r;
                if (p < std::numeric_limits<std::int32_t>::min() ||
                    p > std::numeric_limits<std::int32_t>::max())
                    return "n/a";
                if (q == 1) return std::to_string(p);
                return std::to_string(p) + "/" + std::to_string(q);
            }
        }
    }
    return "n/a";
}

std::string hexBits(double value) {
    char bits[17] = {};
    std::to_chars(bits, bits + 16, std::bit_cast<std::uint64_t>(value), 16);
    return std::string("0x") + bits;
}

void expectSameAsScan(const std::vector<double>& values, std::int32_t n) {
    for (const double v : values) {
        const std::string expected = literalScan(v, n);
        const std::string actual = present::fractionText(v, n);
        if (actual != expected) {
            ADD_FAILURE() << "value " << v << " (double bits " << hexBits(v) << "), N " << n
                          << ": fractionText gives " << actual << ", the scan " << expected;
        }
    }
}

// Random values of every kind that makes the search differ: plain random
// floats, negative values, values near integers, large and tiny magnitudes,
// exact binary fractions and floats near short fractions.
class RandomValues {
public:
    explicit RandomValues(std::uint64_t seed) : engine_(seed) {}

    [[nodiscard]] std::vector<double> floats(int count) {
        std::vector<double> values;
        for (int i = 0; i < count; ++i) values.push_back(static_cast<double>(oneFloat(i % 7)));
        return values;
    }

    // Doubles off the float grid: integer parts up to beyond 32 bits, and
    // any bit pattern at all, infinities and NaNs included.
    [[nodiscard]] std::vector<double> doubles(int count) {
        std::uniform_real_distribution<double> wide(-3e9, 3e9);
        std::vector<double> values;
        for (int i = 0; i < count; ++i)
            values.push_back(i % 2 == 0 ? wide(engine_) : std::bit_cast<double>(engine_()));
        return values;
    }

    // Floats close to p/q with q up to maxQ, which end the scan early: the
    // float's own rounding and the jitter, times q, stay below the tolerance.
    [[nodiscard]] std::vector<double> nearShortFractions(int count, int maxQ) {
        std::uniform_int_distribution<int> q(1, maxQ);
        std::uniform_int_distribution<int> p(-100, 100);
        std::uniform_real_distribution<float> jitter(-5e-7f, 5e-7f);
        std::vector<double> values;
        for (int i = 0; i < count; ++i) {
            const float exact = static_cast<float>(p(engine_)) / static_cast<float>(q(engine_));
            values.push_back(static_cast<double>(exact + (i % 2 == 0 ? 0.0f : jitter(engine_))));
        }
        return values;
    }

private:
    [[nodiscard]] float oneFloat(int kind) {
        switch (kind) {
            case 0:
                return anyFiniteFloat();
            case 1:
                return -uniform(0.0f, 100.0f);
            case 2:
                return std::round(uniform(-50.0f, 50.0f)) + uniform(-2e-4f, 2e-4f);
            case 3:
                return uniform(-1.0f, 1.0f) * std::exp2(uniform(20.0f, 33.0f));
            case 4:
                return uniform(-1.0f, 1.0f) * std::exp2(uniform(-30.0f, -10.0f));
            case 5:
                return binaryFraction();
            default:
                return static_cast<float>(integer(-99, 99)) / static_cast<float>(integer(1, 64));
        }
    }

    [[nodiscard]] float anyFiniteFloat() {
        for (;;) {
            const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(engine_()));
            if (std::isfinite(f)) return f;
        }
    }

    [[nodiscard]] float binaryFraction() {
        const float scale = std::exp2(static_cast<float>(-integer(0, 12)));
        return static_cast<float>(integer(-5000, 5000)) * scale;
    }

    [[nodiscard]] float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(engine_);
    }
    [[nodiscard]] int integer(int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }

    std::mt19937_64 engine_;
};

TEST(FractionTextAgainstScan, RandomFloatsAtSmallLargestDenominators) {
    RandomValues random(20240601);
    for (std::int32_t n = 1; n <= 64; ++n) expectSameAsScan(random.floats(400), n);
}

TEST(FractionTextAgainstScan, RandomDoublesAtSmallLargestDenominators) {
    RandomValues random(77);
    for (std::int32_t n = 1; n <= 64; ++n) expectSameAsScan(random.doubles(100), n);
}

TEST(FractionTextAgainstScan, SpecialValuesAtSmallLargestDenominators) {
    const std::vector<double> specials = {0.0,
                                          -0.0,
                                          0.5,
                                          -0.5,
                                          0.99999f,
                                          -0.99999f,
                                          0.00005f,
                                          0.00005,
                                          -0.00005f,
                                          2147483647.0,
                                          2147483647.5,
                                          -2147483648.0,
                                          -2147483648.5,
                                          2147483648.0,
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::denorm_min(),
                                          std::numeric_limits<double>::max()};
    for (std::int32_t n = -2; n <= 64; ++n) expectSameAsScan(specials, n);
}

// At the real largest denominator the scan is slow, so the sample holds
// values that end early and only a few that run the whole scan.
TEST(FractionTextAgainstScan, SampleAtTenThousand) {
    RandomValues random(5);
    expectSameAsScan(random.nearShortFractions(120, 40), 10000);
    expectSameAsScan({0.6667f, 0.12345f, 123.456f, -0.00006f}, 10000);
}

}  // namespace
