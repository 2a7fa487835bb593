// Splitting a row operation's line into tokens, longest symbol first.
#include "console/operation_tokens.hpp"

#include <array>
#include <cctype>
#include <utility>

#include "console/number_lex.hpp"

namespace console {
namespace {

using Kind = OperationToken::Kind;

// Beyond this a line's number cannot name a line of any matrix read.
constexpr std::int64_t kIndexCap = 1'000'000'000'000;

// Longer spellings first, so that "<->" is not read as "<-" and "-".
constexpr std::array<std::pair<std::string_view, Kind>, 14> kSymbols{{
    {"<->", Kind::exchange},
    {"\xe2\x86\x94", Kind::exchange},  // U+2194 LEFT RIGHT ARROW
    {"<-", Kind::becomes},
    {"\xe2\x86\x90", Kind::becomes},  // U+2190 LEFTWARDS ARROW
    {"=", Kind::becomes},
    {"->", Kind::into},
    {"\xe2\x86\x92", Kind::into},  // U+2192 RIGHTWARDS ARROW
    {"+", Kind::plus},
    {"-", Kind::minus},
    {lex::kMinusSign, Kind::minus},
    {"*", Kind::times},
    {"\xc2\xb7", Kind::times},  // U+00B7 MIDDLE DOT
    {"(", Kind::open},
    {")", Kind::close},
}};

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
bool isWordByte(char c) noexcept {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_';
}
bool isLineLetter(char c) noexcept {
    return c == 'r' || c == 'R' || c == 'c' || c == 'C';
}
// Whether a line name starts at `at`: its letter and at least one digit.
bool lineStarts(std::string_view s, std::size_t at) noexcept {
    return at + 1 < s.size() && isLineLetter(s[at]) && isDigit(s[at + 1]);
}

// R or C, digits, and then no more of a word.
std::size_t lineLength(std::string_view s) noexcept {
    std::size_t n = 1;
    while (n < s.size() && isDigit(s[n])) ++n;
    return n < s.size() && isWordByte(s[n]) ? 0 : n;
}

std::int64_t indexOf(std::string_view digits) noexcept {
    std::int64_t value = 0;
    for (const char c : digits) value = std::min(kIndexCap, value * 10 + (c - '0'));
    return value;
}

// A number's bytes: word bytes up to a line name, with the sign of an
// exponent ("1e-3", "0x1p+2") taken along.
std::size_t numberLength(std::string_view s) noexcept {
    std::size_t n = 0;
    while (n < s.size() && isWordByte(s[n]) && (n == 0 || !lineStarts(s, n))) {
        const char c = s[n++];
        const bool exponent = c == 'e' || c == 'E' || c == 'p' || c == 'P';
        if (exponent && n < s.size() && (s[n] == '-' || s[n] == '+')) ++n;
    }
    return n;
}

bool startsWord(std::string_view s, std::string_view word) noexcept {
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return s.size() == word.size() || !isWordByte(s[word.size()]);
}

// The length of the character starting s: a whole UTF-8 sequence, else one byte.
std::size_t characterLength(std::string_view s) noexcept {
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t n = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    n = std::min(n, s.size());
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 1;
    return n;
}

OperationToken next(std::string_view s) {
    for (const auto& [spelling, kind] : kSymbols)
        if (s.starts_with(spelling)) return {.kind = kind, .text = s.substr(0, spelling.size())};
    if (s[0] == '/') return {.kind = Kind::slash, .text = s.substr(0, 1)};
    if (s[0] == ',') return {.kind = Kind::comma, .text = s.substr(0, 1)};
    if (startsWord(s, "swap")) return {.kind = Kind::swap, .text = s.substr(0, 4)};
    if (lineStarts(s, 0)) {
        if (const std::size_t n = lineLength(s); n > 0)
            return {.kind = Kind::line,
                    .text = s.substr(0, n),
                    .index = indexOf(s.substr(1, n - 1)),
                    .column = s[0] == 'c' || s[0] == 'C'};
    }
    if (isDigit(s[0]) || s[0] == '.')
        return {.kind = Kind::number, .text = s.substr(0, numberLength(s))};
    const std::size_t n = isWordByte(s[0]) ? numberLength(s) : characterLength(s);
    return {.kind = Kind::unknown, .text = s.substr(0, std::max<std::size_t>(n, 1))};
}

}  // namespace

std::vector<OperationToken> operationTokens(std::string_view line) {
    std::vector<OperationToken> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        tokens.push_back(next(line.substr(at)));
        at += tokens.back().text.size();
    }
    return tokens;
}

}  // namespace console
