// Reading the person's eigen answers line by line and writing their check from the engine's
// records.
#include "apps/common/eigen_check_dialogue.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "apps/common/progress.hpp"
#include "console/line_end.hpp"
#include "console/number_list.hpp"
#include "console/operation_read.hpp"
#include "console/polynomial_line.hpp"
#include "console/quote.hpp"
#include "exact/eigen.hpp"
#include "exact/eigen_check.hpp"
#include "exact/polynomial_steps.hpp"
#include "present/eigen_check_text.hpp"
#include "present/eigen_text.hpp"

namespace dialogue {
namespace {

// An answer read: given, skipped, or the input ended.
template <class T>
using Asked = std::optional<std::optional<T>>;

// What a line gave: the value, or the refusal to report.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string refusal;
};

// Whole lines of answers. A line typed is read with its break; an empty
// one leaves its break for the next read to drop, as a skipped answer
// does, and so does the last number of the matrix: that break is dropped
// before the next line is asked, and only then.
class LineAsker {
public:
    explicit LineAsker(console::Prompter& prompter) : prompter_(prompter) {}

    // The line parsed, asked again after the refusal until it parses;
    // nothing inside for Enter alone.
    template <class T, class Parse>
    Asked<T> ask(const std::string& prompt, const Parse& parse) {
        if (pendingBreak_ && !prompter_.ask("", &console::scanLineEnd)) return std::nullopt;
        for (;;) {
            auto line = prompter_.ask(prompt, &console::scanOperationLine);
            if (!line) return std::nullopt;
            pendingBreak_ = line->empty();
            if (line->empty()) return std::optional<T>{};
            Parsed<T> read =
                line->size() > console::kOperationLineLimit
                    ? Parsed<T>{std::nullopt, "Too long for an answer: " +
                                                  console::printable(line->substr(0, 40)) + "..."}
                    : parse(*line);
            if (read.value) return std::move(read.value);
            prompter_.report(read.refusal);
        }
    }

private:
    console::Prompter& prompter_;
    bool pendingBreak_ = true;
};

Parsed<exact::Polynomial> polynomialOf(const std::string& line) {
    console::PolynomialLine read = console::readPolynomialLine(line);
    return {std::move(read.polynomial), std::move(read.refusal)};
}

Parsed<std::vector<exact::Typed>> eigenvaluesOf(const std::string& line) {
    console::NumberList read = console::readEigenvalueList(line);
    if (!read.numbers) return {std::nullopt, std::move(read.refusal)};
    std::vector<exact::Typed> typed;
    for (console::DecimalWord& w : *read.numbers)
        typed.push_back({.value = std::move(w.value), .decimals = w.decimals});
    return {std::move(typed), {}};
}

// The vectors of one eigenvalue: lines until an empty one; nothing inside
// for an empty first line.
Asked<std::vector<exact::Vector>> askVectors(LineAsker& asker, const exact::Rational& value,
                                             int order) {
    const std::string prompt = "Your eigenvectors for " + std::string{present::kEigenLetter} +
                               " = " + exact::text(value) +
                               " (one a line; Enter alone when done): ";
    std::vector<exact::Vector> all;
    for (;;) {
        auto line = asker.ask<std::vector<exact::Vector>>(prompt, [&](const std::string& s) {
            console::VectorList read = console::readVectorLine(s, order);
            return Parsed<std::vector<exact::Vector>>{std::move(read.vectors),
                                                      std::move(read.refusal)};
        });
        if (!line) return std::nullopt;
        if (!*line)
            return all.empty() ? std::optional<std::vector<exact::Vector>>{} : std::move(all);
        for (exact::Vector& v : **line) all.push_back(std::move(v));
    }
}

// The eigen record, and the working of det(A - λI) when it is shown.
struct Worked {
    exact::Eigen eigen;
    std::optional<exact::PolynomialSteps> working;
};

Worked workedOut(const exact::Matrix& m, bool steps, const exact::Options& engine) {
    if (!steps) return {.eigen = exact::eigenOf(m, engine), .working = std::nullopt};
    exact::PolynomialSteps working =
        exact::polynomialCofactorSteps(exact::minusVariableOnDiagonal(m), engine);
    exact::Eigen e = exact::eigenWith(m, working.determinant);
    return {.eigen = std::move(e), .working = std::move(working)};
}

void writeResults(const Worked& w) {
    writeOut(present::shiftedMatrixText(w.eigen.shifted));
    if (w.working)
        writeOut(present::polynomialStepsText(*w.working, "det(A - λI)", present::kEigenLetter));
    writeOut(present::characteristicText(w.eigen.characteristic));
    writeOut(present::eigenvaluesText(w.eigen.roots));
    writeOut(present::eigenvectorsText(w.eigen, w.working.has_value()));
}

}  // namespace

bool checkEigenAnswers(console::Prompter& prompter, const exact::Matrix& m, std::size_t memoryBound,
                       bool steps, CheckTally& tally) {
    LineAsker asker{prompter};
    exact::EigenAnswers answers;
    auto polynomial = asker.ask<exact::Polynomial>(
        "Your characteristic polynomial det(A - λI) (Enter alone to skip): ", &polynomialOf);
    if (!polynomial) return false;
    answers.polynomial = std::move(*polynomial);
    auto values = asker.ask<std::vector<exact::Typed>>(
        "Your eigenvalues, each as often as its multiplicity (Enter alone to skip): ",
        &eigenvaluesOf);
    if (!values) return false;
    answers.eigenvalues = std::move(*values);
    if (!prompter.flush()) return false;
    auto worked = guarded(
        [&] {
            ProgressLine progress{prompter};
            return workedOut(m, steps, {.memoryBound = memoryBound, .progress = &progress});
        },
        [&] { reportNoMemory(prompter, m.order()); });
    if (!worked) return true;  // said already; no verdict, which the tally tells
    for (const exact::Eigenspace& space : worked->eigen.spaces) {
        auto vectors = askVectors(asker, space.value, m.order());
        if (!vectors) return false;
        answers.eigenvectors.push_back(std::move(*vectors));
    }
    if (!prompter.flush()) return false;
    writeResults(*worked);
    const auto judged = guarded(
        [&] {
            const exact::EigenCheck check = exact::checkEigen(m, worked->eigen, answers);
            return std::pair{present::eigenCheckText(check, m), check.anyWrong()};
        },
        [&] { reportNoMemory(prompter, m.order()); });
    if (!judged) return true;
    if (!judged->first.empty()) writeOut("\n" + judged->first);
    ++tally.verdicts;
    tally.anyWrong = tally.anyWrong || judged->second;
    return true;
}

}  // namespace dialogue
