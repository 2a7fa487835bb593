// --eigen: the exact engine's record of A - λI, its determinant and roots, written out by present/.
#include "apps/common/eigen_dialogue.hpp"

#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "apps/common/eigen_check_dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/progress.hpp"
#include "console/output_width.hpp"
#include "exact/eigen.hpp"
#include "exact/polynomial_steps.hpp"
#include "present/eigen_text.hpp"

namespace dialogue {
namespace {

// det(A - λI), with its working written first when asked for; the
// characteristic polynomial goes on to the roots.
exact::Polynomial characteristic(const exact::Matrix& a, bool steps, const exact::Options& engine) {
    if (!steps) return exact::characteristicPolynomial(a, engine);
    // The determinant this record reaches is the one returned, so the roots come from the same
    // polynomial the reader sees worked, and it is computed once.
    const exact::PolynomialSteps working =
        exact::polynomialCofactorSteps(exact::minusVariableOnDiagonal(a), engine);
    writeOut(present::polynomialStepsText(working, "det(A - λI)", present::kEigenLetter));
    return working.determinant;
}

void answer(console::Prompter& prompter, const exact::Matrix& a, std::size_t memoryBound,
            bool steps) {
    writeOut(present::shiftedMatrixText(exact::minusVariableOnDiagonal(a)));
    if (!prompter.flush()) return;  // a closed pipe ends it before the work
    // Declared outside the try so that it outlives the progress line, which is gone before the
    // results are written. The catch returns, so past it the record is set.
    std::optional<exact::Eigen> e;
    try {
        ProgressLine progress{prompter};
        const exact::Options engine{.memoryBound = memoryBound, .progress = &progress};
        e = exact::eigenWith(a, characteristic(a, steps, engine));
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, a.order());
        return;
    }
    // Memory running short from here on is caught in calculateExactlyAsking, which reports it for
    // the same order.
    writeOut(present::characteristicText(e->characteristic));
    writeOut(present::eigenvaluesText(e->roots));
    writeOut(present::eigenvectorsText(*e, steps));
}

}  // namespace

Next calculateEigen(console::Prompter& prompter, console::Terminal& terminal,
                    const options::Options& chosen, CheckTally& tally) {
    // A width of 0 given in the options counts as given and stays 0, no limit.
    const std::size_t width = chosen.width.value_or(console::outputWidth());
    if (chosen.check) {
        const int before = tally.verdicts;
        const Next next = calculateExactlyAsking(
            prompter, terminal, "",
            [&](const exact::Matrix& m, std::size_t memoryBound) {
                return checkEigenAnswers(prompter, m, memoryBound, chosen.steps.has_value(), tally);
            },
            width);
        // An unmoved count means this matrix got no verdict, whether the reading, the memory or
        // the answers ended it: 2 before and 2 after sets the flag, 3 after leaves it as it was.
        // Once set by one matrix it stays set for later ones.
        tally.unchecked = tally.unchecked || tally.verdicts == before;
        return next;
    }
    return calculateExactly(
        prompter, terminal, "",
        [&](const exact::Matrix& m, std::size_t memoryBound) {
            // Only whether --steps was given matters here, not the method it names.
            answer(prompter, m, memoryBound, chosen.steps.has_value());
        },
        width);
}

}  // namespace dialogue
