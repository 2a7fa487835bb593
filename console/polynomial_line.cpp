// A recursive descent over one line: a sum of terms, a term a product of factors, a factor a
// number, the letter or a bracket, with a power; brackets nest at most kBracketDepthLimit deep.
#include "console/polynomial_line.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "console/exact_read.hpp"
#include "console/messages.hpp"
#include "console/number_lex.hpp"
#include "console/quote.hpp"

namespace console {
namespace {

using exact::Polynomial;
using exact::Rational;

// Turns one typed line into an exact polynomial, its letter and, when it can't, a two-line
// refusal. readPolynomialLine runs a parser once: whole() calls expression(), which calls term(),
// factor() and primary(), and primary() re-enters expression() inside brackets. They share one
// cursor that moves forward, the letter met first and the first reason for failing. An empty
// optional means failure at each level and is handed straight up. Degrees are checked before
// polynomials are multiplied or raised to a power, so an oversized result is refused without being
// computed.
constexpr std::array<std::string_view, 2> kMinus{"-", lex::kMinusSign};
// The ASCII spelling stays first here and in kMinus, because quotedPolynomial picks the others by
// index.
constexpr std::array<std::string_view, 3> kTimes{"*", "\u00b7", "\u00d7"};
// Superscript digits 0 to 9, as a keyboard's compose key or a copy writes them.
constexpr std::array<std::string_view, 10> kSuperscripts{"\u2070", "\u00b9", "\u00b2", "\u00b3",
                                                         "\u2074", "\u2075", "\u2076", "\u2077",
                                                         "\u2078", "\u2079"};

// The bytes of a letter at the start of `s`: an ASCII letter, or a Greek
// one (U+0370 to U+03FF, two bytes); 0 for none.
std::size_t letterLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    // Setting bit 0x20 folds capitals onto small letters, so one range test does for both.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return 1;
    // λ is the bytes CE BB and gives 2; a lead byte with no continuation byte after it is no
    // letter.
    if ((c == 0xce || c == 0xcf) && s.size() >= 2 &&
        (static_cast<unsigned char>(s[1]) & 0xc0) == 0x80)
        return 2;
    return 0;
}

// Good for one line: the cursor, letter and reason are not reset between calls. It holds a view,
// so the line's bytes must outlive it.
class PolynomialParser {
public:
    explicit PolynomialParser(std::string_view line) : s_(line) {}

    std::optional<Polynomial> whole() {
        std::optional<Polynomial> p = expression();
        blanks();
        // expression() stops without complaint at what it can't continue with, so leftovers are
        // caught here: the ")" of "x)" or the second "^" of "x^2^3".
        if (p && pos_ < s_.size()) return fail(message::kPolynomialForms);
        return p;
    }
    [[nodiscard]] const std::string& letter() const { return letter_; }
    [[nodiscard]] const std::string& reason() const { return reason_; }

private:
    std::optional<Polynomial> expression();
    std::optional<Polynomial> term();
    std::optional<Polynomial> factor();
    std::optional<Polynomial> primary();
    std::optional<Rational> number();
    std::optional<int> exponent();
    std::optional<Polynomial> product(const Polynomial& a, const Polynomial& b);

    // Keeps the first reason given, so a later, more general one can't replace it. The nullopt
    // returned converts to whichever optional the caller returns.
    std::nullopt_t fail(std::string_view reason) {
        if (reason_.empty()) reason_ = reason;
        return std::nullopt;
    }
    void blanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    [[nodiscard]] std::string_view rest() const { return s_.substr(pos_); }
    template <std::size_t N>
    bool take(const std::array<std::string_view, N>& symbols) {
        for (const std::string_view symbol : symbols) {
            if (symbol.empty() || !rest().starts_with(symbol)) continue;
            pos_ += symbol.size();
            return true;
        }
        return false;
    }
    bool take(char c) {
        if (pos_ >= s_.size() || s_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    [[nodiscard]] bool atNumber() const {
        return pos_ < s_.size() && (lex::isDigit(s_[pos_]) || s_[pos_] == '.');
    }
    // A number is left out on purpose: side by side, "2x" and "2(x-1)" are products, but "x2" must
    // reach the refusal in term().
    [[nodiscard]] bool atFactor() const {
        return letterLength(rest()) > 0 || (pos_ < s_.size() && s_[pos_] == '(');
    }
    [[nodiscard]] std::string quotedFrom(std::size_t start) const {
        return quotedPolynomial(s_.substr(start, pos_ - start));
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string letter_;
    std::string reason_;
};

// A sign is optional before the first term and required before later ones; without one the sum
// ends and the caller judges what follows. One sign is taken per term, so "x - -1" fails in
// primary(). The minus negates the finished term, which makes "-x^2" the negative of x^2.
std::optional<Polynomial> PolynomialParser::expression() {
    Polynomial sum;
    for (bool first = true;; first = false) {
        blanks();
        bool negative = false;
        if (take(kMinus))
            negative = true;
        else if (!take('+') && !first)
            return sum;
        std::optional<Polynomial> t = term();
        if (!t) return std::nullopt;
        sum += negative ? -*t : *t;
    }
}

// Multiplies and divides strictly left to right: "6/2*x" is 3x. It returns at the first thing that
// continues no product, such as a sign or ")".
std::optional<Polynomial> PolynomialParser::term() {
    blanks();
    const std::size_t start = pos_;
    std::optional<Polynomial> p = factor();
    while (p) {
        blanks();
        if (take(kTimes)) {
            std::optional<Polynomial> f = factor();
            p = f ? product(*p, *f) : std::nullopt;
        } else if (take('/')) {
            blanks();
            // The divisor must be a bare number, so "x/(2)" and "x/-2" are refused here too.
            if (!atNumber()) return fail(message::kDividedByPolynomial);
            std::optional<Rational> d = number();
            if (!d) return std::nullopt;
            if (exact::isZero(*d))
                return fail(std::string{message::kDivisionByZero} + quotedFrom(start));
            // Tested before blanks are skipped: "1/2x" is refused, while "1/2 x" goes round the
            // loop again and reads as half of x.
            if (atFactor()) {
                // Steps over the letter or "(" so that the quote shows it: "1/2x", not "1/2".
                pos_ += letterLength(rest()) > 0 ? letterLength(rest()) : 1;
                return fail(quotedFrom(start) + std::string{message::kReadsTwoWays});
            }
            *p *= Rational{1 / *d};
        } else if (atFactor()) {
            std::optional<Polynomial> f = factor();
            p = f ? product(*p, *f) : std::nullopt;
        } else if (atNumber()) {
            (void)number();
            // The number was read just to bring its digits into the quote. If that read itself
            // failed, as on the lone point of "x.", its reason stands.
            return fail(quotedFrom(start) + std::string{message::kNumberAfterLetterInLine});
        } else {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<Polynomial> PolynomialParser::product(const Polynomial& a, const Polynomial& b) {
    if (a.degree() + b.degree() > kPolynomialDegreeLimit) return fail(message::kPolynomialTooLarge);
    return a * b;
}

std::optional<Polynomial> PolynomialParser::factor() {
    std::optional<Polynomial> base = primary();
    if (!base) return std::nullopt;
    std::optional<int> e = exponent();
    if (!e) return std::nullopt;
    // (x^2)^501 would have degree 1002 and stops here, before any squaring.
    if (static_cast<long long>(std::max(base->degree(), 1)) * *e > kPolynomialDegreeLimit)
        return fail(message::kPolynomialTooLarge);
    Polynomial result{Rational{1}};
    Polynomial square = *base;
    // Repeated squaring: for k = 5 the result takes base, then skips at k = 2, then takes base^4.
    for (int k = *e; k > 0; k /= 2) {
        if (k % 2 == 1) result = result * square;
        // Skips the square after the last bit, which nothing would use: x^1000 needs squares up to
        // x^512, not x^1024.
        if (k > 1) square = square * square;
    }
    return result;
}

// "^k" or a run of superscripts after a factor; 1 when there is none.
std::optional<int> PolynomialParser::exponent() {
    blanks();
    int e = 0;
    bool any = false;
    for (bool more = true; more;) {
        more = false;
        // One pass may take several digits when they rise, as in "²³"; "³²" needs a second pass.
        // Both orders come out right because matching is at the cursor.
        for (std::size_t d = 0; d < kSuperscripts.size(); ++d) {
            if (!rest().starts_with(kSuperscripts[d])) continue;
            pos_ += kSuperscripts[d].size();
            e = e * 10 + static_cast<int>(d);
            any = more = true;
            if (e > kPolynomialDegreeLimit) return fail(message::kPolynomialTooLarge);
        }
    }
    // The flag tells a typed "⁰", which is power 0, from no superscript at all, which falls
    // through to "^" or 1.
    if (any) return e;
    if (!take('^')) return 1;
    blanks();
    if (pos_ >= s_.size() || !lex::isDigit(s_[pos_])) return fail(message::kPolynomialForms);
    for (; pos_ < s_.size() && lex::isDigit(s_[pos_]); ++pos_) {
        e = e * 10 + (s_[pos_] - '0');
        // Checked after each digit, so e never passes 10009 and can't overflow.
        if (e > kPolynomialDegreeLimit) return fail(message::kPolynomialTooLarge);
    }
    return e;
}

std::optional<Polynomial> PolynomialParser::primary() {
    blanks();
    if (atNumber()) {
        std::optional<Rational> q = number();
        if (!q) return std::nullopt;
        return Polynomial{*q};
    }
    if (const std::size_t length = letterLength(rest()); length > 0) {
        const std::string letter{rest().substr(0, length)};
        pos_ += length;
        // The first letter met fixes the polynomial's letter, brackets included. Case counts, so
        // "x + X" is two letters.
        if (letter_.empty()) letter_ = letter;
        if (letter != letter_)
            return fail(std::string{message::kTwoLettersInLine} + quotedPolynomial(letter_) +
                        " and " + quotedPolynomial(letter) + ".");
        return Polynomial::variable();
    }
    if (!take('(')) return fail(message::kPolynomialForms);
    // Bounds the recursion through expression(): sixteen open brackets pass, the seventeenth is
    // refused.
    if (++depth_ > kBracketDepthLimit) return fail(message::kPolynomialTooLarge);
    std::optional<Polynomial> inside = expression();
    --depth_;
    blanks();
    // A failed inside already has its reason, so the closing bracket is looked for only after a
    // good one.
    if (inside && !take(')')) return fail(message::kPolynomialForms);
    return inside;
}

// Decimal digits with at most one point, valued exactly: "6", "0.5", ".5", "2.".
std::optional<Rational> PolynomialParser::number() {
    std::string digits;
    int decimals = 0;
    bool point = false;
    for (; pos_ < s_.size(); ++pos_) {
        const char c = s_[pos_];
        // A second point ends the number. There is no exponent form: in "1e3" the e is read as the
        // letter and the 3 after it is refused.
        if (c == '.' && !point) {
            point = true;
        } else if (lex::isDigit(c)) {
            digits += c;
            decimals += point ? 1 : 0;
        } else {
            break;
        }
    }
    if (digits.empty()) return fail(message::kPolynomialForms);
    if (digits.size() > kDigitLimit) return fail(message::kPolynomialTooLarge);
    // "0.25" gathers the digits 025 with two decimals, giving 25/100 with no rounding.
    return exact::ratio(exact::parseDigits(digits, 10),
                        exact::power(10, static_cast<unsigned>(decimals)));
}

}  // namespace

// Copies letters, superscripts and the non-ASCII signs whole, since printable() gets the rest one
// byte at a time and would see a multi-byte character in pieces.
std::string quotedPolynomial(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t keep = letterLength(text.substr(i));
        for (const std::string_view s : kSuperscripts)
            if (text.substr(i).starts_with(s)) keep = s.size();
        for (const std::string_view s : {kTimes[1], kTimes[2], kMinus[1]})
            if (text.substr(i).starts_with(s)) keep = s.size();
        const std::size_t length = keep > 0 ? keep : 1;
        out += keep > 0 ? std::string{text.substr(i, length)} : printable(text.substr(i, length));
        i += length;
    }
    return out;
}

PolynomialLine readPolynomialLine(std::string_view line) {
    PolynomialParser parser{line};
    std::optional<Polynomial> p = parser.whole();
    if (p) return {.polynomial = std::move(p), .letter = parser.letter(), .refusal = {}};
    // The letter is left empty on refusal, even if the parser had met one.
    return {.polynomial = std::nullopt,
            .letter = {},
            .refusal = std::string{message::kNotPolynomial} + quotedPolynomial(line) + "\n" +
                       parser.reason()};
}

}  // namespace console
