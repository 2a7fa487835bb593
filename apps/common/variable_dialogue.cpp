// A matrix with a variable: the exact engine's determinant and adjugate over polynomials, the
// working by cofactors, written out by present/.
#include "apps/common/variable_dialogue.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "apps/common/progress.hpp"
#include "console/messages.hpp"
#include "exact/polynomial_adjugate.hpp"
#include "exact/polynomial_steps.hpp"
#include "present/eigen_text.hpp"
#include "present/variable_text.hpp"

namespace dialogue {
namespace {

void write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Whether the working asked for is shown: by cofactors along the line
// --along names, the one working over polynomials; Sarrus is said and
// replaced by it, row operations are said and left out.
bool showsWorking(console::Prompter& prompter, const std::optional<Working>& steps) {
    if (!steps) return false;
    if (steps->method == options::StepsMethod::rows) {
        prompter.report(console::message::kRowsTakeNoVariable);
        return false;
    }
    if (steps->method == options::StepsMethod::sarrus)
        prompter.report(console::message::kSarrusTakesNoVariable);
    return true;
}

// The determinant, by the working shown first when it is asked for.
exact::Polynomial determinantOf(console::Prompter& prompter, const VariableMatrix& m,
                                const std::optional<Working>& steps, const exact::Options& engine) {
    if (!showsWorking(prompter, steps)) return exact::determinantByInterpolation(m.matrix, engine);
    exact::PolynomialSteps working =
        exact::polynomialCofactorSteps(m.matrix, engine, lineOf(steps->along));
    write(present::polynomialStepsText(working, "det(A)", m.letter));
    return std::move(working.determinant);
}

// What `work` gives under the progress line and the memory bound, or
// nothing after the message when its memory cannot be had.
template <class Work>
auto guardedWork(console::Prompter& prompter, int order, std::size_t memoryBound, Work work)
    -> std::optional<decltype(work(exact::Options{}))> {
    return guarded(
        [&] {
            ProgressLine progress{prompter};
            return work(exact::Options{.memoryBound = memoryBound, .progress = &progress});
        },
        [&] { reportNoMemory(prompter, order); });
}

}  // namespace

// The determinant first and its line, so that when the adjugate does not
// fit the determinant is still given, as for numbers.
void answerVariable(console::Prompter& prompter, const VariableMatrix& m, exact::Wanted wanted,
                    const std::optional<Working>& steps, std::size_t memoryBound) {
    if (!prompter.flush()) return;  // a closed pipe ends it before the work
    const int order = m.matrix.rows();
    const auto det = guardedWork(prompter, order, memoryBound, [&](const exact::Options& engine) {
        return determinantOf(prompter, m, steps, engine);
    });
    if (!det) return;
    write(present::variableDeterminantLine(*det, m.letter));
    if (wanted != exact::Wanted::inverse || det->isZero() || !prompter.flush()) return;
    const auto adjugate =
        guardedWork(prompter, order, memoryBound, [&](const exact::Options& engine) {
            return exact::adjugateByPoints(m.matrix, *det, engine);
        });
    if (adjugate) write(present::variableInverseText(*adjugate, *det, m.letter));
}

}  // namespace dialogue
