// The exact read's reference: the word rules spelt out one by one, and the comparison.
#include "tests/support/exact_read_reference.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "console/exact_read.hpp"
#include "console/input.hpp"

namespace exact::reference {
namespace {

using console::kDigitLimit;
using console::kExponentLimit;
using console::ReadStatus;
using console::scanRational;

constexpr std::string_view kMinusSign = "\xe2\x88\x92";
constexpr std::array<std::string_view, 8> kBlanks = {" ",  "\t", "\n",       "\v",
                                                     "\f", "\r", "\xc2\xa0", "\xe2\x80\xaf"};

// Bytes of the blank at the start of text, or 0.
std::size_t blankAt(std::string_view text) {
    for (std::string_view blank : kBlanks)
        if (text.starts_with(blank)) return blank.size();
    return 0;
}

std::string lowered(std::string_view text) {
    std::string out{text};
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// U+2212 is a minus wherever it stands; nowhere else is a "-" allowed
// either, so putting "-" in its place changes no word's meaning.
std::string normalised(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word.substr(i).starts_with(kMinusSign)) {
            out += '-';
            i += kMinusSign.size() - 1;
        } else {
            out += word[i];
        }
    }
    return lowered(out);
}

int digitOf(char c, int base) {
    int value = 99;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
}

bool isNonFinite(std::string_view part) {
    if (!part.empty() && (part[0] == '+' || part[0] == '-')) part.remove_prefix(1);
    if (part == "inf" || part == "infinity" || part == "nan") return true;
    if (!part.starts_with("nan(") || !part.ends_with(')') || part.size() > 3 + 64 + 2) return false;
    return std::all_of(part.begin() + 4, part.end() - 1, [](char c) {
        return digitOf(c, 10) >= 0 || (c >= 'a' && c <= 'z') || c == '_';
    });
}

// One finite number, taken apart as it is written.
struct Number {
    bool negative = false;
    int base = 10;
    std::string mantissa;  // every digit, the point left out
    std::size_t fractionDigits = 0;
    std::int64_t exponent = 0;  // as written, saturated far beyond the limits
};

// Takes digits of the base from the front of text into out; how many.
std::size_t takeDigits(std::string_view& text, int base, std::string& out) {
    std::size_t n = 0;
    while (n < text.size() && digitOf(text[n], base) >= 0) out += text[n++];
    text.remove_prefix(n);
    return n;
}

// "e" or "p", a sign, at least one decimal digit, and nothing after them.
bool takeExponent(std::string_view text, char marker, std::int64_t& exponent) {
    if (text.empty()) return true;
    if (text[0] != marker) return false;
    text.remove_prefix(1);
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    std::string digits;
    if (takeDigits(text, 10, digits) == 0 || !text.empty()) return false;
    for (char c : digits) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1000000);
    if (negative) exponent = -exponent;
    return true;
}

std::optional<Number> finiteNumber(std::string_view part) {
    Number number;
    number.negative = !part.empty() && part[0] == '-';
    if (!part.empty() && (part[0] == '+' || part[0] == '-')) part.remove_prefix(1);
    if (part.starts_with("0x")) {
        number.base = 16;
        part.remove_prefix(2);
    }
    std::size_t digits = takeDigits(part, number.base, number.mantissa);
    if (!part.empty() && part[0] == '.') {
        part.remove_prefix(1);
        number.fractionDigits = takeDigits(part, number.base, number.mantissa);
        digits += number.fractionDigits;
    }
    if (digits == 0) return std::nullopt;
    if (!takeExponent(part, number.base == 16 ? 'p' : 'e', number.exponent)) return std::nullopt;
    return number;
}

bool beyondLimits(const Number& number) {
    return number.mantissa.size() > kDigitLimit || number.exponent > kExponentLimit ||
           number.exponent < -kExponentLimit;
}

// digits / base^fractionDigits · (10 or 2)^exponent, one digit and one factor at a time.
Rational valueOf(const Number& number) {
    Rational value{0};
    for (char c : number.mantissa) value = Rational{value * number.base + digitOf(c, number.base)};
    for (std::size_t i = 0; i < number.fractionDigits; ++i) value = Rational{value / number.base};
    const int radix = number.base == 16 ? 2 : 10;
    for (std::int64_t i = 0; i < number.exponent; ++i) value = Rational{value * radix};
    for (std::int64_t i = 0; i > number.exponent; --i) value = Rational{value / radix};
    return number.negative ? Rational{-value} : value;
}

// A word without its comma and what follows: one part, or two with "/" between.
struct Parts {
    std::string_view numerator;
    std::optional<std::string_view> denominator;
};

std::optional<Parts> split(std::string_view word) {
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return Parts{word, std::nullopt};
    if (word.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    return Parts{word.substr(0, slash), word.substr(slash + 1)};
}

bool isNumber(std::string_view part) {
    return isNonFinite(part) || finiteNumber(part).has_value();
}

bool wellFormed(std::string_view word) {
    const std::optional<Parts> parts = split(word);
    return parts && isNumber(parts->numerator) &&
           (!parts->denominator || isNumber(*parts->denominator));
}

WordRead valueOfWellFormed(std::string_view word) {
    const Parts parts = *split(word);
    if (isNonFinite(parts.numerator) || (parts.denominator && isNonFinite(*parts.denominator)))
        return {ReadStatus::notFinite, {}};
    const Number numerator = *finiteNumber(parts.numerator);
    const std::optional<Number> denominator =
        parts.denominator ? finiteNumber(*parts.denominator) : std::nullopt;
    if (beyondLimits(numerator) || (denominator && beyondLimits(*denominator)))
        return {ReadStatus::outOfRange, {}};
    if (!denominator) return {ReadStatus::ok, valueOf(numerator)};
    const Rational over = valueOf(*denominator);
    if (over == 0) return {ReadStatus::divisionByZero, {}};
    return {ReadStatus::ok, Rational{valueOf(numerator) / over}};
}

// Whether the next bytes of the input end a word.
bool atWordEnd(console::Input& in) {
    std::string ahead;
    for (std::size_t k = 0; k < 3 && in.peek(k) != console::Input::kEnd; ++k)
        ahead += static_cast<char>(in.peek(k));
    return in.peek() == console::Input::kEnd || blankAt(ahead) > 0;
}

// The text a read gives: the word's first 40 bytes, or a byte or two fewer
// where a minus sign U+2212 would have been cut there.
bool quotes(std::string_view text, std::string_view word) {
    if (!word.starts_with(text)) return false;
    if (word.size() <= 40) return text == word;
    return text.size() <= 40 && text.size() + kMinusSign.size() > 40;
}

std::optional<std::string> compareOne(console::Input& in, const std::string& word) {
    const auto read = scanRational(in);
    const WordRead expected = readWord(word);
    if (read.status != expected.status) return "status differs";
    if (read.status == ReadStatus::ok && read.value != expected.value)
        return "value " + text(read.value) + " instead of " + text(expected.value);
    if (!quotes(read.text, word)) return "text \"" + read.text + "\"";
    if (!atWordEnd(in)) return "taken in part";
    return std::nullopt;
}

}  // namespace

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    bool inWord = false;
    while (!text.empty()) {
        const std::size_t blank = blankAt(text);
        if (blank == 0 && !inWord) out.emplace_back();
        if (blank == 0) out.back() += text[0];
        inWord = blank == 0;
        text.remove_prefix(std::max<std::size_t>(blank, 1));
    }
    return out;
}

WordRead readWord(std::string_view typed) {
    const std::string word = normalised(typed);
    if (wellFormed(word)) return valueOfWellFormed(word);
    const std::size_t comma = word.find(',');
    if (comma != std::string::npos && wellFormed(std::string_view{word}.substr(0, comma)))
        return {ReadStatus::commaAfterNumber, {}};
    return {ReadStatus::notNumber, {}};
}

std::optional<std::string> disagreement(std::string_view text) {
    console::Input in = console::Input::fromText(std::string{text});
    for (const std::string& word : words(text)) {
        if (auto differs = compareOne(in, word)) return "\"" + word + "\": " + *differs;
    }
    if (scanRational(in).status != ReadStatus::ended) return std::string{"no end after the words"};
    return std::nullopt;
}

}  // namespace exact::reference
