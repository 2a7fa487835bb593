// The replay's sentences, made once for the text and the write-ups alike.
#include "present/replay_sentences.hpp"

#include "present/steps_layout.hpp"

namespace present {
namespace {

using exact::LineOperation;
using exact::Rational;
using exact::WrongEntry;

// The flag `columns` belongs to the whole operation, so its target and its other line get the same
// letter; only the number k differs.
std::string lineName(const LineOperation& op, int k) {
    // Appended, not "C" + std::to_string(k): GCC 12 at -O3 warns falsely
    // (-Wrestrict) of a short literal put before a temporary string.
    std::string name(1, op.columns ? 'C' : 'R');
    name += std::to_string(k);
    return name;
}

// c·x as a person writes it: "x" for 1, "-x" for -1, "2*x", "(1/2)*x".
std::string multipleText(const Rational& c, const std::string& x) {
    // 1 and -1 are caught first, so no "1*" or "-1*" is ever written.
    if (c == 1) return x;
    if (c == -1) return "-" + x;
    return factorText(c) + "*" + x;
}

// " - 3*x" or " + x": a multiple after the first term, its sign as the operator.
std::string addedText(const Rational& c, const std::string& x) {
    // The sign goes into the operator and multipleText gets the amount without it: c = -3 with x =
    // "R2" gives " - 3*R2", not " + -3*R2", and c = -1 gives " - R2".
    const bool negative = c < 0;
    const Rational amount = negative ? Rational{-c} : c;
    return (negative ? " - " : " + ") + multipleText(amount, x);
}

std::string placeText(const exact::Place& p) {
    return "(" + std::to_string(p.row) + "," + std::to_string(p.column) + ")";
}

// Steps are numbered from 1 as in stepHead, while firstWrong is an index from 0. It is read
// unchecked, so callers must first test that it is set.
std::string stepNumber(const exact::Replay& r) {
    return std::to_string(*r.firstWrong + 1);
}

// The determinant the operations give, from the diagonal and the bookkeeping.
std::string determinantSentence(const exact::Replay& r, const exact::Answers& answers) {
    const std::string matrix = r.augmented ? "the left half of the last matrix" : "the last matrix";
    // An unset determinant ends the sentence here. Below this point the diagonal is read
    // unchecked, so a replay that sets the determinant must set the diagonal as well.
    if (!r.determinant)
        return "The determinant cannot be read from " + matrix + ": it is not triangular.";
    std::string sentence =
        "The diagonal of " + matrix + " multiplies to " + exact::text(*r.diagonal) + "; ";
    // The factor is what the operations multiplied det by, so the diagonal's product is divided by
    // it to get back to the starting matrix: product 12 and factor 2 give "det = 12 / 2 = 6". With
    // a factor of 1 the division is left out.
    sentence += r.factor == 1
                    ? "the operations left det as it was, so they give det = " +
                          exact::text(*r.determinant) + "."
                    : "the operations multiplied det by " + exact::text(r.factor) +
                          ", so they give det = " + exact::text(*r.diagonal) + " / " +
                          factorText(r.factor) + " = " + exact::text(*r.determinant) + ".";
    // A slip is blamed only when the result really differs from the true determinant; a wrong step
    // that leaves the value right is not mentioned here.
    if (*r.determinant != r.truth && r.firstWrong)
        sentence += " That is not the determinant, " + exact::text(r.truth) +
                    ": the slip at step " + stepNumber(r) + " carried into it.";
    // Unset means there is no verdict on a determinant of the person's, and nothing is said. When
    // it is set, answers.determinant must be too, since its value is read without a test.
    if (r.determinantAgrees)
        sentence += " Your determinant " + exact::text(answers.determinant->value) +
                    (*r.determinantAgrees ? " agrees with it." : " does not.");
    return sentence;
}

// Called only for a replay on [A | I]. Unless the left half has become I, the right half is not an
// inverse, so neither a slip nor the person's inverse is brought up.
std::string inverseSentence(const exact::Replay& r) {
    if (!r.leftIsIdentity)
        return "The left half is not I: the operations have not reached the inverse.";
    std::string sentence = "The left half is I, so the right half is the inverse they give.";
    if (r.firstWrong) sentence += " The slip at step " + stepNumber(r) + " carried into it.";
    // Three cases: unset says nothing, an empty list means agreement, and a filled list names each
    // differing place, as in "differs from it at (1,2), (3,3)."
    if (r.inverseDiffers && r.inverseDiffers->empty()) sentence += " Your inverse agrees with it.";
    if (r.inverseDiffers && !r.inverseDiffers->empty()) {
        sentence += " Your inverse differs from it at";
        for (std::size_t k = 0; k < r.inverseDiffers->size(); ++k)
            sentence += (k == 0 ? " " : ", ") + placeText((*r.inverseDiffers)[k]);
        sentence += ".";
    }
    return sentence;
}

}  // namespace

// An exchange reads neither keep nor add. Otherwise other == 0 marks a pure scaling, and the
// second term is left out: keep = 1/2 on row 2 gives "R2 <- (1/2)*R2".
std::string operationText(const LineOperation& op) {
    const std::string target = lineName(op, op.target);
    if (op.kind == LineOperation::Kind::exchange) return target + " <-> " + lineName(op, op.other);
    std::string text = target + " <- " + multipleText(op.keep, target);
    if (op.other != 0) text += addedText(op.add, lineName(op, op.other));
    return text;
}

// Only keep changes the determinant's size; adding a multiple of another line does not. So "R3 <-
// 2*R3 - R1" multiplies det by 2, while "R3 <- R3 - 3*R2" leaves it unchanged.
std::string bookkeepingText(const LineOperation& op) {
    const std::string target = lineName(op, op.target);
    if (op.kind == LineOperation::Kind::exchange)
        return "det changes sign: " + target + " and " + lineName(op, op.other) + " exchanged.";
    if (op.other == 0)
        return "det multiplied by " + exact::text(op.keep) + ": " + target + " scaled by " +
               exact::text(op.keep) + ".";
    const std::string added = "a multiple of " + lineName(op, op.other);
    if (op.keep == 1) return "det unchanged: " + added + " added to " + target + ".";
    return "det multiplied by " + exact::text(op.keep) + ": " + target + " taken " +
           exact::text(op.keep) + " times, then " + added + " added.";
}

std::string arithmeticText(const LineOperation& op, const WrongEntry& w) {
    switch (w.made) {
        case WrongEntry::Made::unchanged:
            return exact::text(w.right) + ", unchanged by this step";
        case WrongEntry::Made::exchanged: {
            // After an exchange the right value came from the opposite line: for R1 <-> R2 a wrong
            // entry in row 1 is "from R2", one in row 2 "from R1".
            const int line = op.columns ? w.at.column : w.at.row;
            return exact::text(w.right) + ", from " +
                   lineName(op, line == op.target ? op.other : op.target);
        }
        case WrongEntry::Made::combined:
            break;
    }
    // A scaling by 1/c reads best as a division: "3/2 = 3/2".
    const bool division =
        op.other == 0 && exact::numeratorOf(op.keep) == 1 && exact::denominatorOf(op.keep) != 1;
    // With keep = 1/2 and own entry 3 this gives "3/2". A keep of 2/3 or -1/2 stays a product, as
    // its numerator is not 1. With keep = 1 the entry opens the sum as it is, and only an entry
    // after a multiplier goes through factorText.
    std::string text = division
                           ? factorText(w.own) + "/" + exact::text(exact::denominatorOf(op.keep))
                       : op.keep == 1 ? exact::text(w.own)
                                      : multipleText(op.keep, factorText(w.own));
    if (op.other != 0) text += addedText(op.add, factorText(w.added));
    return text + " = " + exact::text(w.right);
}

std::string wrongPlaceText(const LineOperation& op, const WrongEntry& w) {
    return placeText(w.at) + " yours " + exact::text(w.yours) + ", right " + arithmeticText(op, w);
}

std::string stepHead(const exact::Replay& r, std::size_t index) {
    const exact::StepCheck& s = r.steps[index];
    // "from your matrix" stands in the head only for a wrong step; for a right one stepSentence
    // puts it in the verdict, so it is not said twice.
    return "Step " + std::to_string(index + 1) + ", " + operationText(s.operation) +
           (s.fromYours && !s.wrong.empty() ? ", from your matrix: " : ": ");
}

std::string stepSentence(const exact::Replay& r, std::size_t index) {
    const exact::StepCheck& s = r.steps[index];
    std::string sentence = stepHead(r, index);
    // Tested before the wrong places, since a skipped matrix with none would otherwise read as
    // "right." The sentence stays open, without a full stop, because the caller shows the replay's
    // matrix next.
    if (!s.typed) return sentence + "your matrix skipped; it is";
    if (s.wrong.empty()) return sentence + (s.fromYours ? "right from your matrix." : "right.");
    for (std::size_t k = 0; k < s.wrong.size(); ++k)
        sentence += (k == 0 ? "" : "; ") + wrongPlaceText(s.operation, s.wrong[k]);
    return sentence + ".";
}

std::vector<std::string> endSentences(const exact::Replay& r, const exact::Answers& answers) {
    std::vector<std::string> sentences{determinantSentence(r, answers)};
    if (r.augmented) sentences.push_back(inverseSentence(r));
    return sentences;
}

}  // namespace present
