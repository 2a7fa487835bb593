// A matrix with a variable: the exact engine's determinant and adjugate over polynomials, the
// working by cofactors, written out by present/.
#include "apps/common/variable_dialogue.hpp"

#include <cstdio>
#include <new>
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

// The determinant, by the working shown first when it is asked for, and
// the adjugate when it is wanted and the determinant is not zero.
exact::PolynomialSolution solved(console::Prompter& prompter, const VariableMatrix& m,
                                 exact::Wanted wanted, const std::optional<Working>& steps,
                                 const exact::Options& engine) {
    exact::PolynomialSolution solution;
    if (showsWorking(prompter, steps)) {
        exact::PolynomialSteps working =
            exact::polynomialCofactorSteps(m.matrix, engine, lineOf(steps->along));
        write(present::polynomialStepsText(working, "det(A)", m.letter));
        solution.determinant = std::move(working.determinant);
    } else {
        solution.determinant = exact::determinantByInterpolation(m.matrix, engine);
    }
    if (wanted == exact::Wanted::inverse && !solution.determinant.isZero())
        solution.adjugate = exact::adjugateByPoints(m.matrix, solution.determinant, engine);
    return solution;
}

}  // namespace

void answerVariable(console::Prompter& prompter, const VariableMatrix& m, exact::Wanted wanted,
                    const std::optional<Working>& steps, std::size_t memoryBound) {
    if (!prompter.flush()) return;  // a closed pipe ends it before the work
    std::optional<exact::PolynomialSolution> solution;
    try {
        ProgressLine progress{prompter};
        const exact::Options engine{.memoryBound = memoryBound, .progress = &progress};
        solution = solved(prompter, m, wanted, steps, engine);
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.matrix.rows());
        return;
    }
    write(present::variableDeterminantLine(solution->determinant, m.letter));
    if (solution->adjugate)
        write(present::variableInverseText(*solution->adjugate, solution->determinant, m.letter));
}

}  // namespace dialogue
