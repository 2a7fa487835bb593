// determ: clears the screen, reads a square matrix and prints its determinant,
// as often as the user asks.
#include <cstdio>

#include "apps/common/dialogue.hpp"
#include "apps/determ/print_rows.hpp"
#include "console/fixed.hpp"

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

}  // namespace

int main() {
    return dialogue::run("determ", calculate);
}
