// Operands for one running-sum step: random ones, and ones built to sit on or
// next to the points where the two roundings decide.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace steps {

struct Step {
    float sum;
    float minor;
    float entry;
    bool subtract;
};

// The step's operands as bit patterns, for failure messages.
[[nodiscard]] std::string describe(const Step& step);

// Where a built step's exact sum lies: among normal floats, among subnormal
// floats, or at the edge of the float range, where it may overflow.
enum class Range { normal, subnormal, overflow };

class Maker {
public:
    explicit Maker(std::uint32_t seed) : random_(seed) {}

    // Any operands: raw bit patterns, specials, and sums near the product's
    // size so that the terms cancel and carry.
    [[nodiscard]] Step random();

    // sum + minor*entry a few 64-bit last places from a float midpoint: the
    // sum is a float, the product is just off half a float's last place,
    // (2^46 - a^2) * 2^k with a small.
    [[nodiscard]] Step nearMidpointByProduct(Range range);

    // The product is itself a float midpoint (25 significant bits), and a
    // small sum moves it by about half a 64-bit last place, on either side.
    [[nodiscard]] Step nearMidpointBySum(Range range);

private:
    [[nodiscard]] int pick(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    [[nodiscard]] bool coin() { return pick(0, 1) == 1; }
    [[nodiscard]] float signed_(float x) { return coin() ? -x : x; }
    [[nodiscard]] float anyBits();
    [[nodiscard]] float special();
    [[nodiscard]] float finite(int lowExponent, int highExponent);
    [[nodiscard]] Step interacting();

    std::mt19937 random_;
};

}  // namespace steps
