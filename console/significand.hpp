// The digits of a number of any length, cut to a bounded text that still rounds the same.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// Collects the digits of a decimal or hexadecimal number as they are read and
// keeps only what its nearest float depends on: the first kKept significant
// digits, one "sticky" digit that says whether anything non-zero was cut off,
// and a power of the base that stands for the cut digits. Every boundary
// between two floats (a midpoint, or the edge of overflow) is a number of at
// most 112 significant decimal digits, so a number cut after 200 digits lies
// on the same side of every boundary as the whole one, and the sticky digit
// keeps a number just above a midpoint from looking like the midpoint itself.
// The text is then converted by strtof, which rounds correctly.
class Significand {
public:
    static constexpr std::size_t kKept = 200;

    // base is 10 or 16; for 16 the exponent counts powers of two, as in "0x1p3".
    explicit Significand(int base) noexcept : base_(base) {}

    void addIntegerDigit(int digit);
    void addFractionDigit(int digit);
    // The exponent as written after "e" or "p", already saturated by the reader.
    void addExponent(std::int64_t exponent) noexcept;

    // A text of at most kKept + 1 digits with the same nearest float,
    // such as "-123e-45" or "0x1Ap-8"; "-0" or "0" when every digit is zero.
    [[nodiscard]] std::string text(bool negative) const;

private:
    [[nodiscard]] int digitWeight() const noexcept { return base_ == 16 ? 4 : 1; }

    int base_;
    std::string digits_;  // significant digits, without leading zeros
    bool sticky_ = false;
    std::int64_t exponent_ = 0;  // powers of 10, or of 2 for a hexadecimal number
};

// Saturation of exponents: far beyond any float, far within std::int64_t.
inline constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

}  // namespace console
