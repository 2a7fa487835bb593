// kavrel: reads a square matrix, prints its determinant, adjugate and
// inverse, offers the inverse as fractions, as often as the user asks.
// With --exact every entry and result is an exact rational instead.
#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

#include "apps/common/check_dialogue.hpp"
#include "apps/common/dialogue.hpp"
#include "apps/common/eigen_dialogue.hpp"
#include "apps/common/eigen_writeup.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/exact_writeup.hpp"
#include "apps/common/options.hpp"
#include "apps/common/progress.hpp"
#include "apps/common/replay_dialogue.hpp"
#include "apps/common/variable_dialogue.hpp"
#include "console/output_width.hpp"
#include "exact/estimate.hpp"
#include "exact/number.hpp"
#include "matrix/inverse.hpp"
#include "present/determinant_line.hpp"
#include "present/exact_cells.hpp"
#include "present/print_matrix.hpp"
#include "system/system.hpp"

namespace {

void printInverse(const mat::Inverse& inv, int order, bool asFractions) {
    std::fputs("\nMatrix ^ -1:\n", stdout);
    present::printMatrix(inv.inverse, order, asFractions);
}

bool isYes(int key) noexcept {
    return (key & 0xFF) == 'y' || (key & 0xFF) == 'Y';
}

enum class Shown { done, outputFailed };

// The adjugate and the inverse in plain cells and, on request, the same
// inverse again as fractions.
Shown offerInverse(console::Prompter& prompter, console::Terminal& terminal,
                   const mat::Inverse& inv, int order) {
    std::fputs("\nDeterm*(Matrix ^ -1):\n", stdout);
    present::printMatrix(inv.adjugate, order, false);
    printInverse(inv, order, false);
    if (!prompter.showQuestion("Convert fractions(0.5 -> 1/2)(Y/N)?\n")) return Shown::outputFailed;
    if (isYes(terminal.readKey())) printInverse(inv, order, true);
    return Shown::done;
}

// The determinant line and, when the determinant is not zero, the inverse
// and the fraction offer, all from one computation. When the inverse's
// tables cannot be had, the determinant alone, which needs half their
// memory, and the message after its line.
Shown showAnswers(console::Prompter& prompter, console::Terminal& terminal,
                  const dialogue::Source& source) {
    if (!prompter.flush()) return Shown::outputFailed;  // a closed pipe ends it before the work
    std::optional<mat::Solution> solution;
    try {
        dialogue::ProgressLine progress{prompter};
        solution = mat::solve(source.matrix, source.order, {.progress = &progress});
    } catch (const std::bad_alloc&) {
        if (const auto d = dialogue::guardedDeterminant(prompter, source)) {
            std::fputs(present::determinantLine(*d).c_str(), stdout);
            if (*d != 0.0f) dialogue::reportNoMemory(prompter, source.order);
        }
        return Shown::done;
    }
    std::fputs(present::determinantLine(solution->determinant).c_str(), stdout);
    if (!solution->inverse) return Shown::done;
    return offerInverse(prompter, terminal, *solution->inverse, source.order);
}

// One calculation, from the order to the answer of the closing question.
dialogue::Next calculate(console::Prompter& prompter, console::Terminal& terminal) {
    auto source = dialogue::readSource(prompter);
    if (!source) return dialogue::Next::failed;
    std::fputs("\nSource matrix:\n", stdout);
    present::printMatrix(source->matrix, source->order, false);
    if (showAnswers(prompter, terminal, *source) == Shown::outputFailed)
        return dialogue::Next::failed;
    mat::freeMatrix(source->matrix);
    return dialogue::askAnother(terminal, prompter);
}

// The adjugate and the inverse, each under its heading and followed by an
// empty line; only the message when either's text would not fit in memory.
void showExactInverse(console::Prompter& prompter, const exact::Inverse& inv,
                      std::size_t memoryBound, std::size_t width) {
    const std::size_t bytes =
        std::max(present::printBytes(inv.adjugate), present::printBytes(inv.inverse));
    if (!exact::fitsInMemory(bytes, memoryBound)) {
        dialogue::reportNoMemory(prompter, inv.inverse.order());
        return;
    }
    if (dialogue::showExactRows(prompter, "\nDeterm*(Matrix ^ -1):\n", inv.adjugate, "\n",
                                memoryBound, width)) {
        (void)dialogue::showExactRows(prompter, "\nMatrix ^ -1:\n", inv.inverse, "\n", memoryBound,
                                      width);
    }
}

// The determinant, and the adjugate and the inverse when it is not zero,
// all from one elimination, or from the working that --steps shows first.
// When they do not fit in memory, the determinant alone, which needs about
// half, and the message: also for a singular matrix when the working was
// asked for, since it is missing.
void showExactAnswers(console::Prompter& prompter, const exact::Matrix& m, std::size_t memoryBound,
                      const std::optional<dialogue::Working>& steps, std::size_t width) {
    std::optional<exact::Solution> solution;
    if (!prompter.flush()) return;  // a closed pipe ends it before the work
    try {
        dialogue::ProgressLine progress{prompter};
        const exact::Options engine{.memoryBound = memoryBound, .progress = &progress};
        solution = steps ? dialogue::showInverseSteps(m, *steps, engine) : exact::solve(m, engine);
    } catch (const std::bad_alloc&) {
        solution.reset();
    }
    if (!solution) {
        if (const auto d = dialogue::guardedExactDeterminant(prompter, m, memoryBound)) {
            dialogue::printExactDeterminant(*d);
            if (steps || !exact::isZero(*d)) dialogue::reportNoMemory(prompter, m.order());
        }
        return;
    }
    dialogue::printExactDeterminant(solution->determinant);
    if (solution->inverse) showExactInverse(prompter, *solution->inverse, memoryBound, width);
}

// One calculation in exact mode: the same dialogue without the fraction
// offer, since every cell is exact already; with --steps the working
// between the echo and the results. The width is asked once a calculation,
// so that a terminal made wider between two is followed.
dialogue::Next calculateExact(console::Prompter& prompter, console::Terminal& terminal,
                              const options::Options& chosen) {
    const std::size_t width = chosen.width.value_or(console::outputWidth());
    const std::optional<dialogue::Working> steps = dialogue::workingOf(chosen, width);
    return dialogue::calculateExactly(
        prompter, terminal, "\n",
        [&](const exact::Matrix& m, std::size_t memoryBound) {
            showExactAnswers(prompter, m, memoryBound, steps, width);
        },
        width, dialogue::orderFloorOf(chosen),
        [&](const dialogue::VariableMatrix& m, std::size_t memoryBound) {
            dialogue::answerVariable(prompter, m, exact::Wanted::inverse, steps, memoryBound);
        });
}

// With --check: the person's answers asked after the echo, their check,
// then the results from the working the check was made against. False
// when the input ended or the output failed. With --check=rows the
// person's row operations on [A | I] come first, and their replay before
// the check.
bool checkExactAnswers(console::Prompter& prompter, const exact::Matrix& m, std::size_t memoryBound,
                       const std::optional<dialogue::Working>& steps, std::size_t width, bool rows,
                       dialogue::CheckTally& tally) {
    const auto checked = dialogue::checkMatrix(prompter, m, exact::Wanted::inverse, memoryBound,
                                               steps, width, rows, tally);
    if (!checked.worked) return checked.goOn;
    dialogue::printExactDeterminant(checked.worked->result.determinant);
    if (checked.worked->result.inverse)
        showExactInverse(prompter, *checked.worked->result.inverse, sys::memoryBound(), width);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    exact::throwWhenMemoryRunsOut();
    const options::Parsed parsed = options::parse(
        {.program = "kavrel",
         .summary = "Reads a square matrix and prints its determinant, adjugate and inverse.",
         .replayInput = "2 1 1 1 0 0\\n0 1 1 -2 1 0\\n0 3 13 -4 0 1\\n\\n\\n\\n\\n"},
        argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (parsed.options.format != options::Format::text) {
        if (parsed.options.eigen) return dialogue::runEigenWriteup("kavrel", parsed.options);
        return dialogue::runWriteup("kavrel", parsed.options, exact::Wanted::inverse);
    }
    if (!parsed.options.exact) return dialogue::run("kavrel", calculate);
    if (parsed.options.eigen) {
        dialogue::CheckTally tally;
        const int status = dialogue::run("kavrel", [&](auto& prompter, auto& terminal) {
            return dialogue::calculateEigen(prompter, terminal, parsed.options, tally);
        });
        return parsed.options.check ? dialogue::checkedStatus(status, tally) : status;
    }
    if (parsed.options.check) {
        dialogue::CheckTally tally;
        const options::Options& chosen = parsed.options;
        const int status = dialogue::run("kavrel", [&](auto& prompter, auto& terminal) {
            const std::size_t width = chosen.width.value_or(console::outputWidth());
            const auto steps = dialogue::workingOf(chosen, width);
            const int before = tally.verdicts;
            const dialogue::Next next = dialogue::calculateExactlyAsking(
                prompter, terminal, "\n",
                [&](const exact::Matrix& m, std::size_t memoryBound) {
                    return checkExactAnswers(prompter, m, memoryBound, steps, width,
                                             chosen.checkRows, tally);
                },
                width, dialogue::orderFloorOf(chosen));
            tally.unchecked = tally.unchecked || tally.verdicts == before;
            return next;
        });
        return dialogue::checkedStatus(status, tally);
    }
    return dialogue::run("kavrel", [&chosen = parsed.options](auto& prompter, auto& terminal) {
        return calculateExact(prompter, terminal, chosen);
    });
}
