// The read of a polynomial entry: a word's terms taken left to right, each a coefficient, a letter
// and a power, summed exactly; a word that is a number is left to the exact read.
#include "console/polynomial_read.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "console/exact_read.hpp"
#include "console/number_lex.hpp"

namespace console {
namespace {

using exact::Polynomial;
using exact::Rational;

constexpr std::string_view kLambda = "\xce\xbb";  // λ in UTF-8

// An ASCII letter or λ at the start of text, taken or not: its bytes, or 0.
std::size_t anyLetterLength(std::string_view text) noexcept {
    if (text.starts_with(kLambda)) return kLambda.size();
    if (text.empty()) return 0;
    const int c = lex::lower(static_cast<unsigned char>(text.front()));
    return c >= 'a' && c <= 'z' ? 1 : 0;
}

// c·x^power
Polynomial monomial(const Rational& c, int power) {
    std::vector<Rational> low(static_cast<std::size_t>(power) + 1, Rational{0});
    low.back() = c;
    return Polynomial{std::move(low)};
}

// The terms of one word, left to right. A word out of shape stops the
// parse with its reason; a number too long, a power too high or a zero
// divisor is noted and the parse goes on, so that a word out of shape is
// refused as such first, as the exact read does.
class EntryParser {
public:
    EntryParser(std::string_view word, std::string_view matrixLetter) noexcept
        : rest_(word), letter_(matrixLetter) {}
    [[nodiscard]] ReadStatus parse();
    [[nodiscard]] Entry entry() && { return {std::move(sum_), std::string{letter_}}; }

private:
    [[nodiscard]] bool term(bool negative);
    [[nodiscard]] bool parenthesised(Rational& c);
    [[nodiscard]] bool letterTerm(Rational c);
    [[nodiscard]] bool power(int& p);
    [[nodiscard]] std::optional<Rational> number();
    [[nodiscard]] bool divisor(Rational& c);
    [[nodiscard]] bool next(char c) const noexcept { return !rest_.empty() && rest_[0] == c; }
    [[nodiscard]] bool nextDigit() const noexcept {
        return !rest_.empty() && lex::isDigit(rest_[0]);
    }
    bool fail(ReadStatus why) noexcept {
        why_ = why;
        return false;
    }

    std::string_view rest_;
    std::string_view letter_;
    Polynomial sum_;
    ReadStatus why_ = ReadStatus::notNumber;
    bool tooLong_ = false;
    bool overZero_ = false;
};

ReadStatus EntryParser::parse() {
    for (bool first = true; first || !rest_.empty(); first = false) {
        const std::size_t sign = rest_.starts_with(lex::kMinusSign) ? lex::kMinusSign.size()
                                 : next('+') || next('-')           ? 1
                                                                    : 0;
        if (sign == 0 && !first) return ReadStatus::notNumber;
        const bool negative = sign > 0 && !next('+');
        rest_.remove_prefix(sign);
        if (!term(negative)) return why_;
    }
    if (letter_.empty()) return ReadStatus::notNumber;
    if (tooLong_) return ReadStatus::outOfRange;
    return overZero_ ? ReadStatus::divisionByZero : ReadStatus::ok;
}

// A number alone ("3", "1/2"), or a coefficient ("3", "3*", "(1/2)") and
// a letter, or a letter alone.
bool EntryParser::term(bool negative) {
    Rational c{negative ? -1 : 1};
    if (next('(')) {
        if (!parenthesised(c)) return false;
    } else if (const std::optional<Rational> n = number()) {
        c *= *n;
        if (next('/')) {
            if (!divisor(c)) return false;
            if (next('*') || anyLetterLength(rest_) > 0) return fail(ReadStatus::readTwoWays);
            sum_ += Polynomial{c};
            return true;
        }
        if (variableLetterLength(rest_) == 0 && !next('*')) {
            sum_ += Polynomial{c};
            return true;
        }
    } else {
        return letterTerm(std::move(c));  // no coefficient, so no "*" either
    }
    if (next('*')) rest_.remove_prefix(1);
    return letterTerm(std::move(c));
}

// "(1/2)" or "(3)" before a letter, times c.
bool EntryParser::parenthesised(Rational& c) {
    rest_.remove_prefix(1);
    const std::optional<Rational> n = number();
    if (!n) return fail(ReadStatus::notNumber);
    c *= *n;
    if (next('/') && !divisor(c)) return false;
    if (!next(')')) return fail(ReadStatus::notNumber);
    rest_.remove_prefix(1);
    return true;
}

// The letter, its power and a divisor, times c.
bool EntryParser::letterTerm(Rational c) {
    const std::size_t length = variableLetterLength(rest_);
    if (length == 0) return fail(ReadStatus::notNumber);
    const std::string_view letter = rest_.substr(0, length);
    rest_.remove_prefix(length);
    if (const std::size_t more = anyLetterLength(rest_); more > 0)
        return fail(anyLetterLength(rest_.substr(more)) == 0 ? ReadStatus::twoLetters
                                                             : ReadStatus::notNumber);
    if (!letter_.empty() && letter_ != letter) return fail(ReadStatus::secondVariable);
    letter_ = letter;
    if (nextDigit()) return fail(ReadStatus::numberAfterLetter);
    int p = 1;
    if (next('^') && !power(p)) return false;
    if (next('/') && !divisor(c)) return false;
    if (!tooLong_) sum_ += monomial(c, p);
    return true;
}

// "^2": whole digits, saturated just past the limit.
bool EntryParser::power(int& p) {
    rest_.remove_prefix(1);
    if (!nextDigit()) return fail(ReadStatus::notPower);
    p = 0;
    for (; nextDigit(); rest_.remove_prefix(1))
        p = std::min(p * 10 + (rest_[0] - '0'), kDegreeLimit + 1);
    if (next('.')) return fail(ReadStatus::notPower);
    tooLong_ = tooLong_ || p > kDegreeLimit;
    return true;
}

// "/2" after a coefficient or a power: c divided by it.
bool EntryParser::divisor(Rational& c) {
    rest_.remove_prefix(1);
    const std::optional<Rational> d = number();
    if (!d) return fail(ReadStatus::notNumber);
    if (exact::isZero(*d)) {
        overZero_ = true;
    } else {
        c = Rational{c / *d};
    }
    return true;
}

// Decimal digits with an optional point ("3", "0.5", ".5", "2."), or
// nothing when no digit is there; beyond the exact read's digits it is
// noted as too long and taken as 1.
std::optional<Rational> EntryParser::number() {
    std::string digits;
    std::size_t i = 0;
    unsigned decimals = 0;
    bool point = false;
    for (; i < rest_.size(); ++i) {
        if (lex::isDigit(rest_[i])) {
            if (digits.size() <= kDigitLimit) digits += rest_[i];
            if (point) ++decimals;
        } else if (rest_[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    rest_.remove_prefix(i);
    if (digits.size() > kDigitLimit || decimals > kDigitLimit) {
        tooLong_ = true;
        return Rational{1};
    }
    return exact::ratio(exact::parseDigits(digits, 10), exact::power(10, decimals));
}

bool hasVariableLetter(std::string_view word) noexcept {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (variableLetterLength(word.substr(i)) > 0) return true;
    return false;
}

// The word ahead, up to `limit` bytes, left in the input.
std::string peekWord(Input& in, std::size_t limit) {
    std::string word;
    for (std::size_t k = 0; k < limit && !lex::atWordEnd(in, k); ++k)
        word += static_cast<char>(in.peek(k));
    return word;
}

NumberRead<Entry> asEntry(NumberRead<Rational> read) {
    return {read.status, {.value = Polynomial{read.value}, .letter = {}}, std::move(read.text)};
}

}  // namespace

std::size_t variableLetterLength(std::string_view text) noexcept {
    const std::size_t length = anyLetterLength(text);
    if (length != 1) return length;
    const int c = lex::lower(static_cast<unsigned char>(text.front()));
    return c == 'e' || c == 'i' ? 0 : 1;
}

NumberRead<Entry> readPolynomialWord(std::string_view word, std::string_view matrixLetter) {
    EntryParser parser{word, matrixLetter};
    const ReadStatus status = parser.parse();
    if (status != ReadStatus::ok) return {status, {}, std::string{word.substr(0, lex::kTextLimit)}};
    return {ReadStatus::ok, std::move(parser).entry(),
            std::string{word.substr(0, lex::kTextLimit)}};
}

NumberRead<Entry> scanEntry(Input& in, std::string_view matrixLetter) {
    lex::skipBlanks(in);
    const std::string word = peekWord(in, kEntryWordLimit + 1);
    if (!hasVariableLetter(word)) return asEntry(scanRational(in));
    if (word.size() > kEntryWordLimit) {
        NumberRead<Entry> read = asEntry(scanRational(in));
        if (read.status == ReadStatus::notNumber) read.status = ReadStatus::outOfRange;
        return read;
    }
    // The exact read decides what a number is, with its own message.
    Input copy = Input::fromText(word);
    if (scanRational(copy).status != ReadStatus::notNumber) return asEntry(scanRational(in));
    NumberRead<Entry> read = readPolynomialWord(word, matrixLetter);
    if (read.status == ReadStatus::notNumber) return asEntry(scanRational(in));
    lex::Taker taker{in};
    taker.takeRestOfWord();
    read.text = std::move(taker).text();
    return read;
}

}  // namespace console
