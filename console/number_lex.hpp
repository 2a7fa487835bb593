// The lexical side of a number read, shared by the float read and the exact read:
// blanks, signs, digits, where a number starts, and the taking of its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/input.hpp"

namespace console::lex {

// What a message may quote of the typed text.
inline constexpr std::size_t kTextLimit = 40;
// U+2212 in UTF-8, the minus sign of typeset text.
inline constexpr std::string_view kMinusSign = "\xe2\x88\x92";

// The C locale's classes, written out so that no locale can change them.
[[nodiscard]] constexpr bool isDigit(int c) noexcept {
    return c >= '0' && c <= '9';
}
[[nodiscard]] constexpr int lower(int c) noexcept {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
// A digit of the base (10 or 16), or -1.
[[nodiscard]] int digitValue(int c, int base) noexcept;

// Bytes of the blank k places ahead, or 0. Besides the C locale's six, the
// no-break spaces U+00A0 and U+202F that documents put between numbers.
[[nodiscard]] std::size_t blankLength(Input& in, std::size_t k = 0);
// Bytes of the sign k places ahead, or 0: "+", "-", or U+2212 (the minus
// sign of typeset text), which counts as "-".
[[nodiscard]] std::size_t signLength(Input& in, std::size_t k = 0);
// Whether the sign k places ahead is a minus of either kind.
[[nodiscard]] bool isMinus(Input& in, std::size_t k = 0);

void skipBlanks(Input& in);

// Whether a word ends k places ahead: a blank or the end of the input is
// there. A word is a run of anything else, up to 40 bytes of it quoted.
[[nodiscard]] bool atWordEnd(Input& in, std::size_t k = 0);

// The word that is not a number, up to the next blank and at most
// kTextLimit bytes; nothing is consumed.
[[nodiscard]] std::string offendingWord(Input& in);

// What the input holds at its next byte; sign is the length of a leading
// sign for the kinds that start with a number.
struct Start {
    enum Kind { ended, notNumber, nonFinite, decimal, hex } kind;
    std::size_t sign;
};
[[nodiscard]] Start startHere(Input& in);
// The same once blanks are skipped.
[[nodiscard]] Start numberStart(Input& in);

// Takes the bytes of one number from the input, keeping the first ones for messages.
class Taker {
public:
    explicit Taker(Input& in) noexcept : in_(in) {}

    [[nodiscard]] int peek(std::size_t k = 0) { return in_.peek(k); }
    [[nodiscard]] std::size_t signLength(std::size_t k = 0) { return lex::signLength(in_, k); }
    void take(std::size_t n = 1);
    // Takes a sign if there is one, whole or not at all in the text; true for a minus.
    bool takeSign();
    // Takes the rest of the word, whatever it holds.
    void takeRestOfWord();
    // The number as typed, at most kTextLimit bytes.
    [[nodiscard]] std::string text() && { return std::move(text_); }

private:
    Input& in_;
    std::string text_;
    bool full_ = false;
};

// The bytes of "inf", "infinity", "nan" or "nan(...)" with its sign (a
// Start of kind nonFinite); and the same taken, giving the text as typed.
[[nodiscard]] std::size_t nonFiniteLength(Input& in, std::size_t sign);
[[nodiscard]] std::string takeNonFinite(Input& in, std::size_t sign);

// The exponent after "e" (decimal) or "p" (hexadecimal) with an optional
// sign and at least one digit, saturated at +-limit; 0, and nothing taken,
// when no such exponent follows.
[[nodiscard]] std::int64_t takeExponent(Taker& taker, char marker, std::int64_t limit);

// The digits of a number that numberStart found (after its sign): "0x" for
// hex, digits, an optional point and more digits, an optional exponent.
// Each part goes to the sink as it is read, which decides what to keep.
template <class Sink>
void takeUnsigned(Taker& taker, int base, Sink& sink, std::int64_t exponentLimit) {
    if (base == 16) taker.take(2);  // "0x"
    for (int d = 0; (d = digitValue(taker.peek(), base)) >= 0; taker.take())
        sink.addIntegerDigit(d);
    if (taker.peek() == '.') {
        taker.take();
        for (int d = 0; (d = digitValue(taker.peek(), base)) >= 0; taker.take())
            sink.addFractionDigit(d);
    }
    sink.addExponent(takeExponent(taker, base == 16 ? 'p' : 'e', exponentLimit));
}

}  // namespace console::lex
