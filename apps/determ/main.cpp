// determ: clears the screen, reads a square matrix and prints its determinant,
// as often as the user asks. With --exact the entries and the determinant
// are exact rationals instead.
#include <cstdio>

#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/options.hpp"
#include "apps/determ/print_rows.hpp"
#include "console/fixed.hpp"
#include "exact/print.hpp"

namespace {

// One calculation, from the screen clear to the answer of the closing question.
dialogue::Next calculate(console::Prompter& prompter, console::Terminal& terminal) {
    terminal.clearScreen();
    auto source = dialogue::readSource(prompter);
    if (!source) return dialogue::Next::failed;
    std::fputs("\nSource matrix:\n", stdout);
    determ::printRows(source->matrix, source->order);
    if (const auto d = dialogue::guardedDeterminant(prompter, *source)) {
        std::printf("\ndeterm=%s\n", console::fixed(static_cast<double>(*d), 0, 3).c_str());
    }
    mat::freeMatrix(source->matrix);
    return dialogue::askAnother(terminal, prompter);
}

// The exact determinant, or with --steps the one the working shown first reaches.
std::optional<exact::Rational> exactDeterminant(console::Prompter& prompter, const exact::Matrix& m,
                                                std::optional<options::StepsMethod> steps) {
    if (steps) return dialogue::showDeterminantSteps(prompter, m, *steps);
    return dialogue::guardedExactDeterminant(prompter, m);
}

// The same in exact mode: exact cells in the echo, the exact determinant.
dialogue::Next calculateExact(console::Prompter& prompter, console::Terminal& terminal,
                              std::optional<options::StepsMethod> steps) {
    terminal.clearScreen();
    auto source = dialogue::readExactSource(prompter);
    if (!source) return dialogue::Next::failed;
    std::fputs("\nSource matrix:\n", stdout);
    exact::printRows(*source);
    if (const auto d = exactDeterminant(prompter, *source, steps)) {
        dialogue::printExactDeterminant(*d);
    }
    source.reset();
    return dialogue::askAnother(terminal, prompter);
}

}  // namespace

int main(int argc, char** argv) {
    const options::Parsed parsed =
        options::parse({"determ", "Reads a square matrix and prints its determinant."}, argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (!parsed.options.exact) return dialogue::run("determ", calculate);
    return dialogue::run("determ", [steps = parsed.options.steps](auto& prompter, auto& terminal) {
        return calculateExact(prompter, terminal, steps);
    });
}
