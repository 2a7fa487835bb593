// The exact model of a running-sum step, one bit at a time.
#include "tests/rounding/exact_sum.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace exact {
namespace {

// Bit 0 of a Fixed weighs 2^-298, the last place of a product of two
// subnormal floats; 640 bits reach far past 2^257, above any finite sum.
constexpr int kLowest = -298;
constexpr int kWords = 20;

class Fixed {
public:
    // magnitude * 2^(exponent), with exponent >= kLowest.
    static Fixed of(std::uint64_t magnitude, int exponent) {
        Fixed f;
        for (int i = 0; i < 64; ++i) {
            if ((magnitude >> i) & 1U) f.set(i + exponent - kLowest);
        }
        return f;
    }

    [[nodiscard]] bool bit(int i) const { return (words_[index(i)] >> (i % 32)) & 1U; }
    void set(int i) { words_[index(i)] |= std::uint32_t{1} << (i % 32); }
    void clear(int i) { words_[index(i)] &= ~(std::uint32_t{1} << (i % 32)); }

    // The position of the highest set bit, -1 for zero.
    [[nodiscard]] int top() const {
        for (int i = kWords * 32 - 1; i >= 0; --i) {
            if (bit(i)) return i;
        }
        return -1;
    }

    [[nodiscard]] bool anyBelow(int position) const {
        for (int i = 0; i < position; ++i) {
            if (bit(i)) return true;
        }
        return false;
    }

    void add(const Fixed& other) {
        std::uint64_t carry = 0;
        for (int w = 0; w < kWords; ++w) {
            carry += std::uint64_t{words_[w]} + other.words_[w];
            words_[w] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }

    // *this - other, for *this >= other.
    void subtract(const Fixed& other) {
        std::int64_t borrow = 0;
        for (int w = 0; w < kWords; ++w) {
            std::int64_t d = std::int64_t{words_[w]} - other.words_[w] - borrow;
            borrow = d < 0 ? 1 : 0;
            words_[w] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
    }

    [[nodiscard]] bool operator<(const Fixed& other) const {
        return std::lexicographical_compare(words_.rbegin(), words_.rend(), other.words_.rbegin(),
                                            other.words_.rend());
    }
    [[nodiscard]] bool operator==(const Fixed& other) const = default;

    // Rounds to a multiple of 2^position (in bit units), ties to even.
    void roundAt(int position) {
        if (position <= 0) return;
        const bool half = bit(position - 1);
        const bool sticky = anyBelow(position - 1);
        const bool odd = bit(position);
        for (int i = 0; i < position; ++i) clear(i);
        if (half && (sticky || odd)) add(Fixed::of(1, position + kLowest));
    }

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i / 32); }

    std::array<std::uint32_t, kWords> words_{};
};

// A finite float as sign, integer significand and exponent of its last place.
struct Parts {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

Parts partsOf(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const auto field = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint64_t fraction = bits & 0x7FFFFF;
    if (field == 0) return {(bits >> 31) != 0, fraction, -149};
    return {(bits >> 31) != 0, fraction | 0x800000, field - 150};
}

// The result for infinite or NaN operands, by IEEE's rules; an invalid
// operation gives the x87's default NaN.
float specialResult(float sum, float minor, float entry, bool subtract) {
    const auto nan = std::bit_cast<float>(std::uint32_t{0xFFC00000});
    const float inf = std::numeric_limits<float>::infinity();
    if (std::isnan(sum) || std::isnan(minor) || std::isnan(entry)) return nan;
    const bool productInfinite = std::isinf(minor) || std::isinf(entry);
    if (productInfinite && (minor == 0.0f || entry == 0.0f)) return nan;
    const bool termNegative = (std::signbit(minor) != std::signbit(entry)) != subtract;
    if (productInfinite && std::isinf(sum) && std::signbit(sum) != termNegative) return nan;
    if (productInfinite) return termNegative ? -inf : inf;
    return sum;
}

// The float of a rounded non-zero magnitude whose last place is `position`.
float floatOf(const Fixed& magnitude, int position, bool negative) {
    float result = std::numeric_limits<float>::infinity();
    if (magnitude.top() < 128 - kLowest) {
        std::uint32_t significand = 0;
        for (int i = 24; i >= 0; --i) {
            significand = significand << 1 | (magnitude.bit(position + i) ? 1U : 0U);
        }
        result = std::ldexp(static_cast<float>(significand), position + kLowest);
    }
    return negative ? -result : result;
}

}  // namespace

float addTerm(float sum, float minor, float entry, bool subtract, int firstBits) {
    if (!std::isfinite(sum) || !std::isfinite(minor) || !std::isfinite(entry)) {
        return specialResult(sum, minor, entry, subtract);
    }
    const Parts s = partsOf(sum);
    const Parts a = partsOf(minor);
    const Parts b = partsOf(entry);
    const bool termNegative = (a.negative != b.negative) != subtract;
    Fixed magnitude = Fixed::of(s.significand, s.exponent);
    const Fixed term = Fixed::of(a.significand * b.significand, a.exponent + b.exponent);
    bool negative = s.negative;
    if (s.negative == termNegative) {
        magnitude.add(term);
    } else if (magnitude < term) {
        Fixed difference = term;
        difference.subtract(magnitude);
        magnitude = difference;
        negative = termNegative;
    } else {
        magnitude.subtract(term);
    }
    // An exact zero is negative only when both addends are.
    if (magnitude == Fixed{}) return (s.negative && termNegative) ? -0.0f : +0.0f;
    if (firstBits > 0) magnitude.roundAt(magnitude.top() - (firstBits - 1));
    // A float keeps 24 bits, but none below 2^-149.
    const int position = std::max(magnitude.top() - 23, -149 - kLowest);
    magnitude.roundAt(position);
    if (magnitude == Fixed{}) return negative ? -0.0f : +0.0f;
    return floatOf(magnitude, position, negative);
}

}  // namespace exact
