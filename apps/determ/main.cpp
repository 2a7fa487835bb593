// determ: clears the screen, reads a square matrix and prints its determinant,
// as often as the user asks. With --exact the entries and the determinant
// are exact rationals instead.
#include <cstdio>
#include <new>

#include "apps/common/check_dialogue.hpp"
#include "apps/common/dialogue.hpp"
#include "apps/common/eigen_dialogue.hpp"
#include "apps/common/eigen_writeup.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/exact_writeup.hpp"
#include "apps/common/options.hpp"
#include "apps/common/replay_dialogue.hpp"
#include "apps/common/variable_dialogue.hpp"
#include "console/output_width.hpp"
#include "exact/number.hpp"
#include "present/determinant_line.hpp"
#include "present/exact_cells.hpp"
#include "present/print_matrix.hpp"
#include "system/system.hpp"

namespace {

// One calculation, from the screen clear to the answer of the closing question.
dialogue::Next calculate(console::Prompter& prompter, console::Terminal& terminal) {
    terminal.clearScreen();
    auto source = dialogue::readSource(prompter);
    if (!source) return dialogue::Next::failed;
    std::fputs("\nSource matrix:\n", stdout);
    // The echo has no closing empty line here, unlike every block of kavrel.
    present::printRows(source->matrix, source->order, false);
    if (const auto d = dialogue::guardedDeterminant(prompter, *source)) {
        std::fputs(present::determinantLine(*d).c_str(), stdout);
    }
    mat::freeMatrix(source->matrix);
    return dialogue::askAnother(terminal, prompter);
}

// The exact determinant, or with --steps the one the working shown first reaches.
std::optional<exact::Rational> exactDeterminant(console::Prompter& prompter, const exact::Matrix& m,
                                                std::size_t memoryBound,
                                                const std::optional<dialogue::Working>& steps) {
    if (steps) return dialogue::showDeterminantSteps(prompter, m, *steps, memoryBound);
    return dialogue::guardedExactDeterminant(prompter, m, memoryBound);
}

// The same in exact mode: exact cells in the echo, the exact determinant.
// The width is asked once a calculation, so that a terminal made wider
// between two is followed.
dialogue::Next calculateExact(console::Prompter& prompter, console::Terminal& terminal,
                              const options::Options& chosen) {
    terminal.clearScreen();
    const std::size_t width = chosen.width.value_or(console::outputWidth());
    const std::optional<dialogue::Working> steps = dialogue::workingOf(chosen, width);
    return dialogue::calculateExactly(
        prompter, terminal, {},
        [&](const exact::Matrix& m, std::size_t memoryBound) {
            if (const auto d = exactDeterminant(prompter, m, memoryBound, steps))
                dialogue::printExactDeterminant(*d);
        },
        width, dialogue::orderFloorOf(chosen),
        [&](const dialogue::VariableMatrix& m, std::size_t memoryBound) {
            dialogue::answerVariable(prompter, m, exact::Wanted::determinant, steps, memoryBound);
        });
}

// With --check: the person's determinant asked after the echo, its check,
// then the determinant the check was made against. False when the input
// ended or the output failed. With --check=rows the person's row or
// column operations come first, and their replay before the check.
bool checkExactAnswer(console::Prompter& prompter, const exact::Matrix& m, std::size_t memoryBound,
                      const std::optional<dialogue::Working>& steps, std::size_t width, bool rows,
                      dialogue::CheckTally& tally) {
    const auto checked = dialogue::checkMatrix(prompter, m, exact::Wanted::determinant, memoryBound,
                                               steps, width, rows, tally);
    if (checked.worked) dialogue::printExactDeterminant(checked.worked->result.determinant);
    return checked.goOn;
}

}  // namespace

int main(int argc, char** argv) {
    exact::throwWhenMemoryRunsOut();
    const options::Parsed parsed =
        options::parse({.program = "determ",
                        .summary = "Reads a square matrix and prints its determinant.",
                        .replayInput = "2 1 1\\n0 1 1\\n0 3 13\\n\\n\\n"},
                       argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (parsed.options.format != options::Format::text) {
        if (parsed.options.eigen) return dialogue::runEigenWriteup("determ", parsed.options);
        return dialogue::runWriteup("determ", parsed.options, exact::Wanted::determinant);
    }
    if (!parsed.options.exact) return dialogue::run("determ", calculate);
    if (parsed.options.eigen) {
        dialogue::CheckTally tally;
        const int status = dialogue::run("determ", [&](auto& prompter, auto& terminal) {
            terminal.clearScreen();
            return dialogue::calculateEigen(prompter, terminal, parsed.options, tally);
        });
        return parsed.options.check ? dialogue::checkedStatus(status, tally) : status;
    }
    if (parsed.options.check) {
        dialogue::CheckTally tally;
        const options::Options& chosen = parsed.options;
        const int status = dialogue::run("determ", [&](auto& prompter, auto& terminal) {
            terminal.clearScreen();
            const std::size_t width = chosen.width.value_or(console::outputWidth());
            const auto steps = dialogue::workingOf(chosen, width);
            const int before = tally.verdicts;
            const dialogue::Next next = dialogue::calculateExactlyAsking(
                prompter, terminal, {},
                [&](const exact::Matrix& m, std::size_t memoryBound) {
                    return checkExactAnswer(prompter, m, memoryBound, steps, width,
                                            chosen.checkRows, tally);
                },
                width, dialogue::orderFloorOf(chosen));
            tally.unchecked = tally.unchecked || tally.verdicts == before;
            return next;
        });
        return dialogue::checkedStatus(status, tally);
    }
    return dialogue::run("determ", [&chosen = parsed.options](auto& prompter, auto& terminal) {
        return calculateExact(prompter, terminal, chosen);
    });
}
