// Cutting a number's digits to a bounded text with the same nearest float.
#include "console/significand.hpp"

#include <algorithm>

namespace console {
namespace {

// The text's exponent is cut to this: with at most 201 digits, a power of
// ten (or of two) this far out is overflow or a zero for any float.
constexpr std::int64_t kTextExponentLimit = 1'000'000;

char digitChar(int digit) noexcept {
    return "0123456789abcdef"[digit];
}

std::int64_t saturated(std::int64_t value) noexcept {
    return std::clamp(value, -kExponentLimit, kExponentLimit);
}

}  // namespace

void Significand::addIntegerDigit(int digit) {
    if (digits_.empty() && digit == 0) return;
    if (digits_.size() < kKept) {
        digits_ += digitChar(digit);
        return;
    }
    // The digit is cut off: the kept ones now stand one place higher.
    exponent_ = saturated(exponent_ + digitWeight());
    sticky_ = sticky_ || digit != 0;
}

void Significand::addFractionDigit(int digit) {
    if (digits_.size() >= kKept) {
        sticky_ = sticky_ || digit != 0;
        return;
    }
    // A leading zero of the fraction only moves the point.
    if (!digits_.empty() || digit != 0) digits_ += digitChar(digit);
    exponent_ = saturated(exponent_ - digitWeight());
}

void Significand::addExponent(std::int64_t exponent) noexcept {
    exponent_ = saturated(exponent_ + exponent);
}

std::string Significand::text(bool negative) const {
    std::string out = negative ? "-" : "";
    if (digits_.empty()) return out + "0";
    if (base_ == 16) out += "0x";
    out += digits_;
    std::int64_t exponent = exponent_;
    if (sticky_) {
        out += '1';
        exponent -= digitWeight();
    }
    out += base_ == 16 ? 'p' : 'e';
    out += std::to_string(std::clamp(exponent, -kTextExponentLimit, kTextExponentLimit));
    return out;
}

}  // namespace console
