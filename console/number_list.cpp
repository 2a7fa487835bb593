// Lines of numbers split at blanks and commas, each word read by the exact read, and vectors
// grouped by brackets.
#include "console/number_list.hpp"

#include <utility>

#include "console/messages.hpp"
#include "console/quote.hpp"

namespace console {
namespace {

// The words of a piece of a line, commas taken as blanks; the status and
// the word of the first that is refused.
struct Words {
    // If a word is refused, the numbers read before it are still here, so callers check status
    // before they use them.
    std::vector<DecimalWord> numbers;
    ReadStatus status = ReadStatus::ok;
    std::string refused;
};

Words wordsOf(std::string_view text) {
    // The exact read refuses a number with a comma after it, so commas are blanked in a copy
    // first. "1,5" thus becomes the two words "1" and "5", and a doubled comma adds no empty word.
    std::string spaced{text};
    for (char& c : spaced)
        if (c == ',') c = ' ';
    Input in = Input::fromText(std::move(spaced));
    Words out;
    for (;;) {
        NumberRead<DecimalWord> read = scanDecimalWord(in);
        // Running out of words is the normal exit: status stays ok, so a blank text gives an empty
        // list and not a refusal.
        if (read.status == ReadStatus::ended) return out;
        if (read.status != ReadStatus::ok) {
            out.status = read.status;
            out.refused = std::move(read.text);
            return out;
        }
        out.numbers.push_back(std::move(read.value));
    }
}

std::string refusalOf(std::string_view lead, std::string_view line, std::string_view why,
                      std::string_view expected) {
    return std::string{lead} + printable(line) + "\n" + std::string{why} + "\n" +
           std::string{expected};
}

std::string wordRefused(const Words& w) {
    return std::string{messageFor(w.status)} + printable(w.refused);
}

// The pieces of a line between brackets; nothing when anything but blanks
// and commas stands outside them, or a bracket is not closed.
std::optional<std::vector<std::string_view>> bracketed(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        if (c != '(') return std::nullopt;
        // The first ')' ends the piece, so brackets do not nest. In "(1, 0) (0, 1)" the first
        // close is 5, the piece is the 4 bytes "1, 0", and the scan resumes at 6.
        const std::size_t close = line.find(')', i);
        if (close == std::string_view::npos) return std::nullopt;
        // The pieces are views into line, not copies, so they must not outlive the text behind it.
        out.push_back(line.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    return out;
}

std::string vectorForms(int order) {
    return std::string{message::kVectorFormsStart} + std::to_string(order) +
           std::string{message::kVectorFormsEnd};
}

}  // namespace

NumberList readEigenvalueList(std::string_view line) {
    Words w = wordsOf(line);
    // A list with no numbers is still a list here; how many eigenvalues are needed is not checked.
    if (w.status == ReadStatus::ok) return {.numbers = std::move(w.numbers), .refusal = {}};
    return {.numbers = std::nullopt,
            .refusal = refusalOf(message::kNotEigenvalues, line, wordRefused(w),
                                 message::kEigenvalueForms)};
}

VectorList readVectorLine(std::string_view line, int order) {
    // One '(' anywhere makes the whole line bracketed; otherwise the line itself is the single
    // piece, and the loop below treats both forms alike.
    const bool brackets = line.find('(') != std::string_view::npos;
    const auto pieces =
        brackets ? bracketed(line) : std::optional<std::vector<std::string_view>>{{line}};
    const std::string forms = vectorForms(order);
    if (!pieces || pieces->empty())
        return {.vectors = std::nullopt,
                .refusal = refusalOf(message::kNotVector, line, message::kUnpairedBrackets, forms)};
    std::vector<std::vector<exact::Rational>> vectors;
    for (const std::string_view piece : *pieces) {
        Words w = wordsOf(piece);
        if (w.status != ReadStatus::ok)
            return {.vectors = std::nullopt,
                    .refusal = refusalOf(message::kNotVector, line, wordRefused(w), forms)};
        // The count is checked for each piece, so one vector of the wrong length refuses the whole
        // line and drops the vectors already built. With order 3, "(1, 0)" is refused as 2
        // numbers.
        if (w.numbers.size() != static_cast<std::size_t>(order))
            return {.vectors = std::nullopt,
                    .refusal = refusalOf(message::kNotVector, line,
                                         std::to_string(w.numbers.size()) + " numbers in (" +
                                             printable(piece) + ").",
                                         forms)};
        std::vector<exact::Rational> v;
        // Only the exact value of each word is kept for a vector; the rest of the DecimalWord is
        // dropped.
        for (DecimalWord& d : w.numbers) v.push_back(std::move(d.value));
        vectors.push_back(std::move(v));
    }
    return {.vectors = std::move(vectors), .refusal = {}};
}

}  // namespace console
