// Blanks, signs, digits and the start of a number, as both number reads see them.
#include "console/number_lex.hpp"

#include <algorithm>

namespace console::lex {
namespace {

// The longest "nan(...)" payload looked for; a longer one is taken as a plain
// "nan" followed by other text, so the lookahead stays bounded.
constexpr std::size_t kNanPayloadLimit = 64;

// The UTF-8 bytes of the no-break spaces that pasted text brings.
constexpr std::string_view kNoBreakSpace = "\xc2\xa0";            // U+00A0
constexpr std::string_view kNarrowNoBreakSpace = "\xe2\x80\xaf";  // U+202F

bool isAsciiBlank(int c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isAlnum(int c) noexcept {
    return isDigit(c) || (lower(c) >= 'a' && lower(c) <= 'z');
}
int hexValue(int c) noexcept {
    if (isDigit(c)) return c - '0';
    if (lower(c) >= 'a' && lower(c) <= 'f') return lower(c) - 'a' + 10;
    return -1;
}

// Whether the bytes k places ahead are exactly `bytes`.
bool holds(Input& in, std::size_t k, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (in.peek(k + i) != static_cast<unsigned char>(bytes[i])) return false;
    return true;
}

// Case-insensitive match of word at k places ahead, without consuming.
bool matchesWord(Input& in, std::size_t k, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(in.peek(k + i)) != word[i]) return false;
    return true;
}

bool startsDecimal(Input& in, std::size_t k) {
    return isDigit(in.peek(k)) || (in.peek(k) == '.' && isDigit(in.peek(k + 1)));
}

// "0x" counts only when a hexadecimal digit follows, else "0x" is the number 0 and an "x".
bool startsHex(Input& in, std::size_t k) {
    if (in.peek(k) != '0' || lower(in.peek(k + 1)) != 'x') return false;
    return hexValue(in.peek(k + 2)) >= 0 ||
           (in.peek(k + 2) == '.' && hexValue(in.peek(k + 3)) >= 0);
}

std::size_t nanPayloadLength(Input& in, std::size_t k) {
    if (in.peek(k) != '(') return 0;
    for (std::size_t i = 1; i <= kNanPayloadLimit + 1; ++i) {
        const int c = in.peek(k + i);
        if (c == ')') return i + 1;
        if (!isAlnum(c) && c != '_') return 0;
    }
    return 0;
}

}  // namespace

int digitValue(int c, int base) noexcept {
    const int value = hexValue(c);
    return value < base ? value : -1;
}

std::size_t blankLength(Input& in, std::size_t k) {
    if (isAsciiBlank(in.peek(k))) return 1;
    if (holds(in, k, kNoBreakSpace)) return kNoBreakSpace.size();
    if (holds(in, k, kNarrowNoBreakSpace)) return kNarrowNoBreakSpace.size();
    return 0;
}

std::size_t signLength(Input& in, std::size_t k) {
    if (in.peek(k) == '+' || in.peek(k) == '-') return 1;
    return holds(in, k, kMinusSign) ? kMinusSign.size() : 0;
}

bool isMinus(Input& in, std::size_t k) {
    return in.peek(k) == '-' || holds(in, k, kMinusSign);
}

void skipBlanks(Input& in) {
    for (std::size_t n = blankLength(in); n > 0; n = blankLength(in)) in.consume(n);
}

bool atWordEnd(Input& in, std::size_t k) {
    return in.peek(k) == Input::kEnd || blankLength(in, k) > 0;
}

std::string offendingWord(Input& in) {
    std::string word;
    for (std::size_t k = 0; word.size() < kTextLimit && !atWordEnd(in, k); ++k)
        word += static_cast<char>(in.peek(k));
    return word;
}

Start startHere(Input& in) {
    if (in.peek() == Input::kEnd) return {Start::ended, 0};
    const std::size_t sign = signLength(in);
    if (matchesWord(in, sign, "inf") || matchesWord(in, sign, "nan"))
        return {Start::nonFinite, sign};
    if (startsHex(in, sign)) return {Start::hex, sign};
    if (startsDecimal(in, sign)) return {Start::decimal, sign};
    return {Start::notNumber, sign};
}

Start numberStart(Input& in) {
    skipBlanks(in);
    return startHere(in);
}

void Taker::take(std::size_t n) {
    for (; n > 0; --n) {
        full_ = full_ || text_.size() >= kTextLimit;
        if (!full_) text_ += static_cast<char>(in_.peek());
        in_.consume();
    }
}

bool Taker::takeSign() {
    const bool negative = isMinus(in_);
    const std::size_t length = signLength();
    // A sign of several bytes goes into the text whole or not at all.
    full_ = full_ || text_.size() + length > kTextLimit;
    take(length);
    return negative;
}

void Taker::takeRestOfWord() {
    while (!atWordEnd(in_)) take();
}

std::size_t nonFiniteLength(Input& in, std::size_t sign) {
    if (matchesWord(in, sign, "infinity")) return sign + 8;
    if (matchesWord(in, sign, "nan")) return sign + 3 + nanPayloadLength(in, sign + 3);
    return sign + 3;
}

std::string takeNonFinite(Input& in, std::size_t sign) {
    Taker taker{in};
    taker.take(nonFiniteLength(in, sign));
    return std::move(taker).text();
}

std::int64_t takeExponent(Taker& taker, char marker, std::int64_t limit) {
    if (lower(taker.peek()) != marker) return 0;
    if (!isDigit(taker.peek(1 + taker.signLength(1)))) return 0;
    taker.take();
    const bool negative = taker.takeSign();
    std::int64_t exponent = 0;
    while (isDigit(taker.peek())) {
        exponent = std::min(exponent * 10 + (taker.peek() - '0'), limit);
        taker.take();
    }
    return negative ? -exponent : exponent;
}

}  // namespace console::lex
