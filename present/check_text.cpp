// The check's walk spelled as lines of text within a width, with the working of its wrong entries
// in the notation of --steps.
#include "present/check_text.hpp"

#include <string_view>
#include <vector>

#include "present/check_layout.hpp"
#include "present/steps_layout.hpp"
#include "present/steps_text.hpp"

namespace present {
namespace {

// The name holds no blank, so wrappedAt, which breaks lines at blanks only, never splits a place
// such as "(1,3)".
std::string placeName(exact::Place p) {
    std::string text(1, '(');
    text += std::to_string(p.row);
    text += ',';
    text += std::to_string(p.column);
    text += ')';
    return text;
}

std::string cofactorName(exact::Place p) {
    // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) of "C" + a temporary.
    std::string name(1, 'C');
    name += placeName(p);
    return name;
}

// The negative flag is not spelled here: sumOf reads it and puts the minus before the term, so a
// sign added here would appear twice in a sum.
std::string termText(const checks::TermName& t) {
    std::string out;
    for (const exact::Rational& f : t.factors) {
        if (!out.empty()) out += '*';
        out += factorText(f);
    }
    if (t.cofactor) out += "*" + cofactorName(*t.cofactor);
    return out;
}

std::string sumText(const checks::LineSum& s) {
    return checks::sumOf(s, termText, [](const exact::Rational& q) { return exact::text(q); });
}

// One overload for each alternative of Piece, since std::visit in spelled must be able to call it
// with every one; a new kind of piece needs its spelling here before this compiles.
struct Spell {
    std::string operator()(const std::string& words) const { return words; }
    std::string operator()(const checks::Number& n) const { return exact::text(n.value); }
    std::string operator()(const checks::Yours& y) const { return typedText(y.typed); }
    std::string operator()(const checks::Notation& n) const { return n.plain; }
    std::string operator()(const checks::CofactorName& c) const { return cofactorName(c.at); }
    std::string operator()(const checks::PlaceName& p) const { return placeName(p.at); }
    std::string operator()(const checks::TermName& t) const { return termText(t); }
    std::string operator()(const checks::LineSum& s) const { return sumText(s); }
};

// Every line of text with `indent` before it.
std::string indented(const std::string& text, std::string_view indent) {
    std::string out;
    std::size_t start = 0;
    // A newline at the very end leaves start equal to the size, so the loop stops and no line of
    // bare indent follows.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out += indent;
        out += text.substr(start, end - start + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Words broken into lines of at most `width` columns (0: one line) at
// blanks, each line after `indent`; a word longer than the room stands on
// a line of its own, never broken.
std::string wrappedAt(const std::string& text, std::string_view indent, std::size_t width) {
    std::string out;
    std::string line{indent};
    std::size_t start = 0;
    // With <= an empty text still passes once and gives a line of the indent alone; after the last
    // word start is one past the size, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view word{text.data() + start, end - start};
        const bool empty = line.size() == indent.size();
        // The indent counts towards the width. At width 20, a line of 12 columns takes a word of 7
        // (12 + 1 + 7 = 20), but a word of 8 starts the next line.
        if (!empty && width > 0 && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = indent;
        } else if (!empty) {
            line += ' ';
        }
        line += word;
        start = end + 1;
    }
    return out + line + "\n";
}

// Collects the whole check in one string as the walk calls it: verdicts at the margin, sentences
// and entries two columns in, divisions four. It keeps the base class's wrongMatrix, which passes
// the entries on to wrongEntries.
class TextStyle final : public checks::CheckStyle {
public:
    explicit TextStyle(std::size_t width) : width_(width) {}

    // Each part already ends its own line, so one more newline makes the empty line between
    // paragraphs.
    void nextAnswer() override { out_ += "\n"; }
    void verdict(const checks::Sentence& s) override { out_ += wrappedAt(spelled(s), "", width_); }
    void sentence(const checks::Sentence& s) override {
        out_ += wrappedAt(spelled(s), "  ", width_);
    }
    void wrongEntries(bool, const std::vector<checks::WrongEntry>& entries) override {
        for (const checks::WrongEntry& e : entries) {
            out_ += wrappedAt(placeName(e.at) + ": yours " + typedText(e.yours) + ", right " +
                                  exact::text(e.right),
                              "  ", width_);
        }
    }
    void cofactor(const exact::Cofactor& c) override {
        // The working is laid out two columns narrower to leave room for the indent. Widths up to
        // 2 pass unchanged: 2 would become 0, and 0 or 1 would wrap round to a huge unsigned
        // number.
        out_ += indented(cofactorText(c, width_ > 2 ? width_ - 2 : width_), "  ");
    }
    void division(exact::Place p, const exact::Cofactor& c, const exact::Rational& det,
                  const exact::Rational& value) override {
        const std::string quotient = exact::text(c.value) + "/" + factorText(det);
        const std::string v = exact::text(value);
        // The value is added only when it is spelled differently from the quotient: a cofactor -3
        // over 6 goes on to " = -1/2", while -1 over 6 already reads -1/6 and stops there.
        out_ += wrappedAt(placeName(p) + " = " + cofactorName({c.row, c.column}) +
                              "/det = " + quotient + (quotient == v ? "" : " = " + v),
                          "    ", width_);
    }

    // Callable only on an expiring style, because it moves the text out and leaves nothing
    // dependable behind.
    [[nodiscard]] std::string take() && { return std::move(out_); }

private:
    // Nothing is put between the pieces, so the words of a sentence must carry their own blanks
    // around numbers and names.
    static std::string spelled(const checks::Sentence& s) {
        std::string out;
        for (const checks::Piece& piece : s) out += std::visit(Spell{}, piece);
        return out;
    }

    std::size_t width_;
    std::string out_;
};

}  // namespace

std::string typedText(const exact::Typed& t) {
    if (!t.decimals) return exact::text(t.value);
    // Scaling by a power of ten makes the typed decimal a whole number whose digits can be cut:
    // 0.667 with 3 decimals becomes 667. This needs a value with no more decimals than the count
    // says.
    std::string digits = exact::text(exact::Rational{
        t.value * exact::Rational{exact::power(10, static_cast<unsigned>(*t.decimals))}});
    // The sign comes off first so that the zeros and the point are placed among digits only; it
    // goes back in front at the end.
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    const auto places = static_cast<std::size_t>(*t.decimals);
    // Pads until one digit stands before the point: -0.05 with 2 decimals leaves "5", which gets 2
    // + 1 - 1 = 2 zeros, becomes "005", then "0.05", then "-0.05".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    if (negative) digits.insert(0, 1, '-');
    return digits;
}

std::string checkText(const exact::Check& check, const exact::CofactorSteps& steps,
                      std::size_t width, const checks::Context& context) {
    TextStyle style{width};
    checks::walk(style, check, steps, context);
    return std::move(style).take();
}

}  // namespace present
