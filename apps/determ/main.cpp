// determ: clears the screen, reads a square matrix and prints its determinant,
// as often as the user asks. With --exact the entries and the determinant
// are exact rationals instead.
#include <cstdio>
#include <new>

#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/options.hpp"
#include "console/output_width.hpp"
#include "present/determinant_line.hpp"
#include "present/exact_cells.hpp"
#include "present/print_matrix.hpp"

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
    std::optional<dialogue::Working> steps;
    if (chosen.steps)
        steps = dialogue::Working{.method = *chosen.steps,
                                  .along = chosen.along.value_or(options::Along{}),
                                  .width = width};
    return dialogue::calculateExactly(
        prompter, terminal, {},
        [&](const exact::Matrix& m, std::size_t memoryBound) {
            if (const auto d = exactDeterminant(prompter, m, memoryBound, steps))
                dialogue::printExactDeterminant(*d);
        },
        width, dialogue::orderFloorOf(chosen));
}

}  // namespace

int main(int argc, char** argv) {
    const options::Parsed parsed =
        options::parse({"determ", "Reads a square matrix and prints its determinant."}, argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (!parsed.options.exact) return dialogue::run("determ", calculate);
    return dialogue::run("determ", [&chosen = parsed.options](auto& prompter, auto& terminal) {
        return calculateExact(prompter, terminal, chosen);
    });
}
