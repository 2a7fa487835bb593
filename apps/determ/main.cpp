// determ: clears the screen, reads a square matrix and prints its determinant,
// as often as the user asks. With --exact the entries and the determinant
// are exact rationals instead.
#include <cstdio>

#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/options.hpp"
#include "apps/determ/print_rows.hpp"
#include "console/fixed.hpp"
#include "exact/print.hpp"
#include "system/system.hpp"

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

// The same in exact mode: exact cells in the echo, the exact determinant.
dialogue::Next calculateExact(console::Prompter& prompter, console::Terminal& terminal) {
    terminal.clearScreen();
    auto source = dialogue::readExactSource(prompter, sys::memoryBound());
    if (!source) return dialogue::Next::failed;
    std::fputs("\nSource matrix:\n", stdout);
    exact::printRows(*source);
    if (const auto d = dialogue::guardedExactDeterminant(prompter, *source)) {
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
    return dialogue::run("determ", parsed.options.exact ? calculateExact : calculate);
}
