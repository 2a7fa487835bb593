// Escape sequences and UTF-8 characters of one key press, mapped to PC key codes.
//
// Sequences recognised (modifier parameters such as "1;5" are ignored):
//   ESC [ A / B / C / D   Up, Down, Right, Left      ESC O A..D  the same
//   ESC [ H / F           Home, End                  ESC O H / F the same
//   ESC [ P / Q / R / S   F1..F4 (with modifiers)    ESC O P..S  F1..F4
//   ESC [ n ~             1 Home, 2 Ins, 3 Del, 4 End, 5 PgUp, 6 PgDn, 7 Home, 8 End,
//                         11..15 F1..F5, 17..21 F6..F10, 23 F11, 24 F12
//   ESC [ [ A..E          F1..F5 of the linux console
#include "console/key_decode.hpp"

#include <array>
#include <string>
#include <string_view>

#include "console/terminal.hpp"

namespace console {
namespace {

constexpr int kEsc = 0x1b;
// A CSI's parameters are kept up to this length; the rest is still taken.
constexpr std::size_t kParameterLimit = 16;

DecodedKey extendedKey(int code) {
    return {0, code, std::nullopt};
}

// A sequence that is no key of ours: taken whole, one 0.
DecodedKey unknownKey(std::optional<int> unread = std::nullopt) {
    return {0, std::nullopt, unread};
}

bool isFinalByte(int c) noexcept {
    return c >= 0x40 && c <= 0x7e;
}

// The key named by the final byte of a CSI or SS3 sequence, or 0.
int letterKey(int final) noexcept {
    constexpr std::string_view kLetters = "ABCDHFPQRS";
    constexpr std::array kCodes = {key::kUp,  key::kDown, key::kRight,  key::kLeft,   key::kHome,
                                   key::kEnd, key::kF1,   key::kF1 + 1, key::kF1 + 2, key::kF1 + 3};
    static_assert(kLetters.size() == kCodes.size());
    const auto at = kLetters.find(static_cast<char>(final));
    return at == std::string_view::npos ? 0 : kCodes[at];
}

// The key of "ESC [ n ~", or 0.
int tildeKey(int number) noexcept {
    using namespace key;
    constexpr std::array kCodes = {0,       kHome,   kInsert, kDelete, kEnd,    kPageUp, kPageDown,
                                   kHome,   kEnd,    0,       0,       kF1,     kF1 + 1, kF1 + 2,
                                   kF1 + 3, kF1 + 4, 0,       kF1 + 5, kF1 + 6, kF1 + 7, kF1 + 8,
                                   kF10,    0,       kF11,    kF12};
    return number >= 0 && number < static_cast<int>(kCodes.size())
               ? kCodes[static_cast<std::size_t>(number)]
               : 0;
}

// The leading number of CSI parameters such as "15;2", or -1 when there is none.
int firstNumber(const std::string& parameters) {
    int number = -1;
    for (const char c : parameters) {
        if (c < '0' || c > '9') break;
        number = (number < 0 ? 0 : number * 10) + (c - '0');
        if (number > 1000) return -1;
    }
    return number;
}

DecodedKey csiKey(const std::string& parameters, int final) {
    // A private marker ("<", "?", ...) starts mouse and other reports, no keys.
    if (!parameters.empty() && parameters[0] != ';' && (parameters[0] < '0' || parameters[0] > '9'))
        return unknownKey();
    const int code = final == '~' ? tildeKey(firstNumber(parameters)) : letterKey(final);
    return code != 0 ? extendedKey(code) : unknownKey();
}

// "ESC [ [ A..E", F1..F5 of the linux console.
DecodedKey linuxFunctionKey(const NextByte& next) {
    const int c = next(kSequenceTimeoutMs);
    if (c >= 'A' && c <= 'E') return extendedKey(key::kF1 + c - 'A');
    if (c == kNoByte || isFinalByte(c)) return unknownKey();
    return unknownKey(c);
}

// After "ESC [": parameter and intermediate bytes, then a final byte.
DecodedKey decodeCsi(const NextByte& next) {
    int c = next(kSequenceTimeoutMs);
    if (c == '[') return linuxFunctionKey(next);
    std::string parameters;
    for (; c >= 0x20 && c <= 0x3f; c = next(kSequenceTimeoutMs))
        if (parameters.size() < kParameterLimit) parameters += static_cast<char>(c);
    if (c == kNoByte) return unknownKey();
    if (!isFinalByte(c)) return unknownKey(c);
    return csiKey(parameters, c);
}

// After "ESC O": one final byte.
DecodedKey decodeSs3(const NextByte& next) {
    const int c = next(kSequenceTimeoutMs);
    if (c == kNoByte) return unknownKey();
    if (!isFinalByte(c)) return unknownKey(c);
    const int code = letterKey(c);
    return code != 0 ? extendedKey(code) : unknownKey();
}

// The continuation bytes of a UTF-8 character; the lead byte is the key.
DecodedKey decodeUtf8(int lead, const NextByte& next) {
    int count = 0;
    if (lead >= 0xc2 && lead <= 0xdf) count = 1;
    if (lead >= 0xe0 && lead <= 0xef) count = 2;
    if (lead >= 0xf0 && lead <= 0xf4) count = 3;
    for (; count > 0; --count) {
        const int c = next(kSequenceTimeoutMs);
        if (c == kNoByte) break;
        if (c < 0x80 || c > 0xbf) return {lead, std::nullopt, c};
    }
    return {lead, std::nullopt, std::nullopt};
}

// What follows the last Esc of a key: a lone Esc at a timeout, a CSI or SS3
// sequence, or another key pressed with Alt, taken whole.
DecodedKey afterEscape(int c, const NextByte& next) {
    if (c == kNoByte) return {kEsc, std::nullopt, std::nullopt};
    if (c == '[') return decodeCsi(next);
    if (c == 'O') return decodeSs3(next);
    if (c >= 0x80) return unknownKey(decodeUtf8(c, next).unread);
    return unknownKey();
}

// Esc held with Esc, however often (a paste, a stuck key), is Alt with
// whatever follows the run: one key that gives 0. The run is skipped in a
// loop, so a run of any length takes the same memory.
DecodedKey decodeEscape(const NextByte& next) {
    int c = next(kSequenceTimeoutMs);
    bool withAlt = false;
    for (; c == kEsc; c = next(kSequenceTimeoutMs)) withAlt = true;
    const DecodedKey last = afterEscape(c, next);
    return withAlt ? unknownKey(last.unread) : last;
}

}  // namespace

DecodedKey decodeKey(int first, const NextByte& next) {
    if (first == kEsc) return decodeEscape(next);
    if (first >= 0x80) return decodeUtf8(first, next);
    return {first, std::nullopt, std::nullopt};
}

}  // namespace console
