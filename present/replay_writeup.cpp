// The replay laid out in a write-up from the same sentences as the text, with each matrix
// displayed and its wrong entries boxed.
#include "present/replay_writeup.hpp"

#include <algorithm>
#include <string>

#include "present/latex_math.hpp"
#include "present/replay_sentences.hpp"

namespace present {
namespace {

using exact::LineOperation;
using exact::Rational;

std::string lineMath(const LineOperation& op, int k) {
    const std::string index = std::to_string(k);
    return (op.columns ? "C_" : "R_") + (k > 9 ? "{" + index + "}" : index);
}

// "x", "-x", "3x", "\frac{1}{2}x", "-\frac{1}{2}x".
std::string multipleMath(const Rational& c, const std::string& x) {
    if (c == 1) return x;
    if (c == -1) return "-" + x;
    return latex::number(c) + x;
}

bool isWrong(const exact::StepCheck& s, int i, int j) {
    return std::ranges::any_of(
        s.wrong, [&](const exact::WrongEntry& w) { return w.at.row == i && w.at.column == j; });
}

// The person's entry where they wrote one, else the replay's.
const Rational& shownAt(const exact::StepCheck& s, int i, int j) {
    for (const exact::WrongEntry& w : s.wrong)
        if (w.at.row == i && w.at.column == j) return w.yours;
    return s.right(i, j);
}

// The matrix the person wrote (the replay's where they wrote none) as an
// array in parentheses, the bar of [A | I] kept, each wrong entry boxed.
std::string matrixMath(const exact::StepCheck& s, bool augmented) {
    const exact::Block& b = s.right;
    std::string out = "\\left(\\begin{array}{";
    for (int j = 1; j <= b.columns(); ++j) out += augmented && j == b.rows() + 1 ? "|c" : "c";
    out += "} ";
    for (int i = 1; i <= b.rows(); ++i) {
        if (i > 1) out += " \\\\[1ex] ";
        for (int j = 1; j <= b.columns(); ++j) {
            if (j > 1) out += " & ";
            const std::string cell = latex::number(shownAt(s, i, j));
            out += isWrong(s, i, j) ? "\\boxed{" + cell + "}" : cell;
        }
    }
    return out + " \\end{array}\\right)";
}

}  // namespace

std::string operationMath(const LineOperation& op) {
    const std::string target = lineMath(op, op.target);
    if (op.kind == LineOperation::Kind::exchange)
        return target + " \\leftrightarrow " + lineMath(op, op.other);
    std::string out = target + " \\to " + multipleMath(op.keep, target);
    if (op.other == 0) return out;
    const bool negative = op.add < 0;
    const Rational amount = negative ? Rational{-op.add} : op.add;
    return out + (negative ? " - " : " + ") + multipleMath(amount, lineMath(op, op.other));
}

void writeReplay(Writeup& doc, const exact::Replay& r, const exact::Answers& answers) {
    doc.subheading(r.steps.empty() ? "No row operations given" : "Your row operations, replayed");
    for (std::size_t k = 0; k < r.steps.size(); ++k) {
        const exact::StepCheck& s = r.steps[k];
        doc.sentence(stepSentence(r, k));
        doc.matrixColumns(s.right.columns());
        doc.display(operationMath(s.operation) + " \\colon\\quad " + matrixMath(s, r.augmented));
        doc.sentence(bookkeepingText(s.operation));
    }
    for (const std::string& sentence : endSentences(r, answers)) doc.sentence(sentence);
}

}  // namespace present
