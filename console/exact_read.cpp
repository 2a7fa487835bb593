// The exact read: whole words, through the float read's lexer with a sink that keeps every digit.
#include "console/exact_read.hpp"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "console/number_lex.hpp"

namespace console {
namespace {

using exact::denominatorOf;
using exact::fromWord;
using exact::Integer;
using exact::isZero;
using exact::parseDigits;
using exact::power;
using exact::ratio;
using exact::Rational;
using exact::text;
using Read = NumberRead<Rational>;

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
    // The digits after the point of a plain decimal, however many; nothing
    // with an exponent, in hexadecimal or without digits after a point.
    [[nodiscard]] std::optional<int> decimals() const noexcept {
        if (base_ != 10 || exponent_ != 0 || fractionDigits_ == 0) return std::nullopt;
        return static_cast<int>(fractionDigits_);
    }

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

// One side of the "/": a finite number's digits, an infinity or a NaN, or
// nothing, when no number starts there.
struct Part {
    enum Kind { none, finite, nonFinite } kind = none;
    bool negative = false;
    Digits digits{10};
};

// Takes the longest number that starts at the next byte, as the float read
// does; nothing when none starts there.
Part takePart(Input& in, lex::Taker& taker) {
    const lex::Start start = lex::startHere(in);
    Part part;
    if (start.kind == lex::Start::nonFinite) {
        taker.take(lex::nonFiniteLength(in, start.sign));
        part.kind = Part::nonFinite;
    } else if (start.kind == lex::Start::decimal || start.kind == lex::Start::hex) {
        const int base = start.kind == lex::Start::hex ? 16 : 10;
        part = {Part::finite, taker.takeSign(), Digits{base}};
        // Saturating just past the limit keeps any exponent bounded and still refused.
        lex::takeUnsigned(taker, base, part.digits, kExponentLimit + 1);
    }
    return part;
}

// The parts of one word: a number, or two with a "/" between them.
struct Word {
    ReadStatus form = ReadStatus::notNumber;  // ok, notNumber or commaAfterNumber
    Part numerator;
    std::optional<Part> denominator;

    [[nodiscard]] bool has(Part::Kind kind) const {
        return numerator.kind == kind || (denominator && denominator->kind == kind);
    }
    [[nodiscard]] bool tooLong() const {
        return numerator.digits.tooLong() || (denominator && denominator->digits.tooLong());
    }
};

// Takes the whole word. It is well formed when its parts are numbers and
// nothing follows them; a comma straight after a number is told apart,
// since it says what was meant.
Word takeWord(Input& in, lex::Taker& taker) {
    Word word;
    word.numerator = takePart(in, taker);
    if (word.numerator.kind != Part::none && taker.peek() == '/') {
        taker.take();
        word.denominator = takePart(in, taker);
    }
    const bool parts = word.numerator.kind != Part::none &&
                       (!word.denominator || word.denominator->kind != Part::none);
    if (parts && lex::atWordEnd(in)) {
        word.form = ReadStatus::ok;
        return word;
    }
    if (parts && taker.peek() == ',') word.form = ReadStatus::commaAfterNumber;
    taker.takeRestOfWord();
    return word;
}

// The value of a well-formed word, or why it has none.
Read valueOf(const Word& word, std::string text) {
    if (word.has(Part::nonFinite)) return {ReadStatus::notFinite, {}, std::move(text)};
    if (word.tooLong()) return {ReadStatus::outOfRange, {}, std::move(text)};
    Rational value = word.numerator.digits.value(word.numerator.negative);
    if (!word.denominator) return {ReadStatus::ok, std::move(value), std::move(text)};
    const Rational over = word.denominator->digits.value(word.denominator->negative);
    if (isZero(over)) return {ReadStatus::divisionByZero, {}, std::move(text)};
    return {ReadStatus::ok, Rational{value / over}, std::move(text)};
}

}  // namespace

NumberRead<DecimalWord> scanDecimalWord(Input& in) {
    lex::skipBlanks(in);
    if (in.peek() == console::Input::kEnd) return {ReadStatus::ended, {}, {}};
    lex::Taker taker{in};
    const Word word = takeWord(in, taker);
    std::string text = std::move(taker).text();
    if (word.form != ReadStatus::ok) return {word.form, {}, std::move(text)};
    Read read = valueOf(word, std::move(text));
    if (read.status != ReadStatus::ok) return {read.status, {}, std::move(read.text)};
    const std::optional<int> decimals =
        word.denominator ? std::nullopt : word.numerator.digits.decimals();
    return {ReadStatus::ok,
            {.value = std::move(read.value), .decimals = decimals},
            std::move(read.text)};
}

Read scanRational(Input& in) {
    NumberRead<DecimalWord> read = scanDecimalWord(in);
    return {read.status, std::move(read.value.value), std::move(read.text)};
}

NumberRead<int> scanOrder(Input& in) {
    Read read = scanRational(in);
    if (read.status != ReadStatus::ok) return {read.status, 0, std::move(read.text)};
    const Rational& value = read.value;
    if (denominatorOf(value) != 1 || value < 1)
        return {ReadStatus::notPositiveInteger, 0, std::move(read.text)};
    if (value > std::numeric_limits<int>::max())
        return {ReadStatus::outOfRange, 0, std::move(read.text)};
    const std::string digits = text(value);
    int order = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), order);
    return {ReadStatus::ok, order, std::move(read.text)};
}

}  // namespace console
