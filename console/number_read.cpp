// scanf-style "%d" and "%f" reads: the longest prefix that forms a number, in bounded memory.
#include "console/number_read.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/significand.hpp"

namespace console {
namespace {

// What a message may quote of the typed text.
constexpr std::size_t kTextLimit = 40;
// The longest "nan(...)" payload looked for; a longer one is taken as a plain
// "nan" followed by other text, so the lookahead stays bounded.
constexpr std::size_t kNanPayloadLimit = 64;

// The C locale's classes, written out so that no locale can change them.
bool isBlank(int c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(int c) noexcept {
    return c >= '0' && c <= '9';
}
bool isSign(int c) noexcept {
    return c == '+' || c == '-';
}
int lower(int c) noexcept {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
bool isAlnum(int c) noexcept {
    return isDigit(c) || (lower(c) >= 'a' && lower(c) <= 'z');
}
int hexValue(int c) noexcept {
    if (isDigit(c)) return c - '0';
    if (lower(c) >= 'a' && lower(c) <= 'f') return lower(c) - 'a' + 10;
    return -1;
}

// Takes the bytes of one number from the input, keeping the first ones for messages.
class Taker {
public:
    explicit Taker(Input& in) noexcept : in_(in) {}

    [[nodiscard]] int peek(std::size_t k = 0) { return in_.peek(k); }
    void take(std::size_t n = 1) {
        for (; n > 0; --n) {
            if (text_.size() < kTextLimit) text_ += static_cast<char>(in_.peek());
            in_.consume();
        }
    }
    // Takes a sign if there is one; true for a minus.
    bool takeSign() {
        const bool negative = peek() == '-';
        if (isSign(peek())) take();
        return negative;
    }
    [[nodiscard]] std::string text() && { return std::move(text_); }

private:
    Input& in_;
    std::string text_;
};

void skipBlanks(Input& in) {
    while (isBlank(in.peek())) in.consume();
}

// Case-insensitive match of word at k places ahead, without consuming.
bool matchesWord(Input& in, std::size_t k, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(in.peek(k + i)) != word[i]) return false;
    return true;
}

// The word that is not a number, up to the next blank; nothing is consumed.
std::string offendingWord(Input& in) {
    std::string word;
    for (std::size_t k = 0; word.size() < kTextLimit; ++k) {
        const int c = in.peek(k);
        if (c == Input::kEnd || isBlank(c)) break;
        word += static_cast<char>(c);
    }
    return word;
}

template <class T>
NumberRead<T> notNumber(Input& in) {
    return {ReadStatus::notNumber, T{}, offendingWord(in)};
}

// "e" or "p" with an optional sign and at least one digit, else nothing is taken.
void takeExponent(Taker& taker, Significand& significand, char marker) {
    if (lower(taker.peek()) != marker) return;
    if (!isDigit(taker.peek(isSign(taker.peek(1)) ? 2 : 1))) return;
    taker.take();
    const bool negative = taker.takeSign();
    std::int64_t exponent = 0;
    while (isDigit(taker.peek())) {
        exponent = std::min(exponent * 10 + (taker.peek() - '0'), kExponentLimit);
        taker.take();
    }
    significand.addExponent(negative ? -exponent : exponent);
}

// A digit of the base (10 or 16), or -1.
int digitValue(int c, int base) noexcept {
    const int value = hexValue(c);
    return value < base ? value : -1;
}

// Digits, an optional point and more digits, an optional exponent ("e" for
// decimal, "p" for hexadecimal, whose exponent counts powers of two).
std::string takeDigits(Taker& taker, int base) {
    const bool negative = taker.takeSign();
    if (base == 16) taker.take(2);  // "0x"
    Significand significand{base};
    for (int d = 0; (d = digitValue(taker.peek(), base)) >= 0; taker.take())
        significand.addIntegerDigit(d);
    if (taker.peek() == '.') {
        taker.take();
        for (int d = 0; (d = digitValue(taker.peek(), base)) >= 0; taker.take())
            significand.addFractionDigit(d);
    }
    takeExponent(taker, significand, base == 16 ? 'p' : 'e');
    return significand.text(negative);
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

// "inf", "infinity", "nan" or "nan(...)" after a sign of signLength bytes.
NumberRead<float> takeNonFinite(Input& in, std::size_t signLength) {
    std::size_t length = signLength + 3;
    if (matchesWord(in, signLength, "infinity"))
        length = signLength + 8;
    else if (matchesWord(in, signLength, "nan"))
        length += nanPayloadLength(in, length);
    Taker taker{in};
    taker.take(length);
    return {ReadStatus::notFinite, 0.0f, std::move(taker).text()};
}

NumberRead<float> converted(const std::string& compact, Taker&& taker) {
    const float value = std::strtof(compact.c_str(), nullptr);
    if (!std::isfinite(value)) return {ReadStatus::notFinite, 0.0f, std::move(taker).text()};
    return {ReadStatus::ok, value, std::move(taker).text()};
}

}  // namespace

NumberRead<int> scanInt(Input& in) {
    skipBlanks(in);
    if (in.peek() == Input::kEnd) return {ReadStatus::ended, {}, {}};
    if (!isDigit(in.peek(isSign(in.peek()) ? 1 : 0))) return notNumber<int>(in);
    Taker taker{in};
    const bool negative = taker.takeSign();
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    // Saturates just past the limit, so a number of any length fits.
    std::int64_t magnitude = 0;
    while (isDigit(taker.peek())) {
        magnitude = std::min(magnitude * 10 + (taker.peek() - '0'), limit + 1);
        taker.take();
    }
    if (magnitude > limit) return {ReadStatus::outOfRange, 0, std::move(taker).text()};
    return {ReadStatus::ok, static_cast<int>(negative ? -magnitude : magnitude),
            std::move(taker).text()};
}

NumberRead<float> scanFloat(Input& in) {
    skipBlanks(in);
    if (in.peek() == Input::kEnd) return {ReadStatus::ended, {}, {}};
    const std::size_t signLength = isSign(in.peek()) ? 1 : 0;
    if (matchesWord(in, signLength, "inf") || matchesWord(in, signLength, "nan"))
        return takeNonFinite(in, signLength);
    const bool hex = startsHex(in, signLength);
    if (!hex && !startsDecimal(in, signLength)) return notNumber<float>(in);
    Taker taker{in};
    const std::string compact = takeDigits(taker, hex ? 16 : 10);
    return converted(compact, std::move(taker));
}

void dropLine(Input& in) {
    for (int c = in.peek(); c != Input::kEnd; c = in.peek()) {
        in.consume();
        if (c == '\n') return;
    }
}

}  // namespace console
