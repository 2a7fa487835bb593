// The exact read: the float read's lexer with a sink that keeps every digit.
#include "exact/read.hpp"

#include <optional>
#include <string>

#include "console/number_lex.hpp"

namespace exact {
namespace {

namespace lex = console::lex;
using console::ReadStatus;
using Read = console::NumberRead<Rational>;

// Every digit of a number as it is read, up to the limit, and where its point stands.
class Digits {
public:
    explicit Digits(int base) noexcept : base_(base) {}

    void addIntegerDigit(int digit) { add(digit); }
    void addFractionDigit(int digit) {
        add(digit);
        ++fractionDigits_;
    }
    void addExponent(std::int64_t exponent) noexcept { exponent_ = exponent; }

    [[nodiscard]] bool tooLong() const noexcept {
        return count_ > kDigitLimit || exponent_ < -kExponentLimit || exponent_ > kExponentLimit;
    }
    // The value, within the limits: digits · base^-fractionDigits · (10 or 2)^exponent.
    [[nodiscard]] Rational value(bool negative) const;

private:
    void add(int digit) {
        if (++count_ <= kDigitLimit) digits_ += "0123456789abcdef"[digit];
        if (count_ <= kWordDigits)
            word_ = word_ * static_cast<unsigned>(base_) + static_cast<unsigned>(digit);
    }

    // Up to 15 digits, even hexadecimal ones, fit in a 64-bit word: the
    // usual entry is taken from there rather than parsed again.
    static constexpr std::size_t kWordDigits = 15;

    int base_;
    std::string digits_;
    std::size_t count_ = 0;
    std::uint64_t word_ = 0;
    std::int64_t fractionDigits_ = 0;
    std::int64_t exponent_ = 0;
};

Rational Digits::value(bool negative) const {
    Integer num = count_ <= kWordDigits ? fromWord(word_) : parseDigits(digits_, base_);
    if (negative) num = -num;
    // A hexadecimal digit is four bits, and its exponent counts powers of two.
    const unsigned radix = base_ == 16 ? 2 : 10;
    const std::int64_t scale = exponent_ - fractionDigits_ * (base_ == 16 ? 4 : 1);
    if (scale == 0) return Rational{num};
    const Integer factor = power(radix, static_cast<unsigned>(scale < 0 ? -scale : scale));
    return scale < 0 ? ratio(num, factor) : Rational{num * factor};
}

// "/" and a decimal denominator straight after the number, if there is one.
std::optional<Digits> takeDenominator(lex::Taker& taker) {
    if (taker.peek() != '/' || !lex::isDigit(taker.peek(1))) return std::nullopt;
    Digits denominator{10};
    taker.take();
    for (; lex::isDigit(taker.peek()); taker.take())
        denominator.addIntegerDigit(taker.peek() - '0');
    return denominator;
}

Read takeNumber(console::Input& in, int base) {
    lex::Taker taker{in};
    const bool negative = taker.takeSign();
    Digits numerator{base};
    // Saturating just past the limit keeps any exponent bounded and still refused.
    lex::takeUnsigned(taker, base, numerator, kExponentLimit + 1);
    const std::optional<Digits> denominator = takeDenominator(taker);
    std::string text = std::move(taker).text();
    if (numerator.tooLong() || (denominator && denominator->tooLong()))
        return {ReadStatus::outOfRange, {}, text};
    if (!denominator) return {ReadStatus::ok, numerator.value(negative), text};
    const Rational over = denominator->value(false);
    if (isZero(over)) return {ReadStatus::divisionByZero, {}, text};
    return {ReadStatus::ok, Rational{numerator.value(negative) / over}, text};
}

}  // namespace

Read scanRational(console::Input& in) {
    const lex::Start start = lex::numberStart(in);
    switch (start.kind) {
        case lex::Start::ended:
            return {ReadStatus::ended, {}, {}};
        case lex::Start::notNumber:
            return {ReadStatus::notNumber, {}, lex::offendingWord(in)};
        case lex::Start::nonFinite:
            return {ReadStatus::notFinite, {}, lex::takeNonFinite(in, start.sign)};
        case lex::Start::decimal:
            return takeNumber(in, 10);
        case lex::Start::hex:
            return takeNumber(in, 16);
    }
    return {ReadStatus::notNumber, {}, lex::offendingWord(in)};
}

}  // namespace exact
