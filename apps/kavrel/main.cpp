// kavrel: reads a square matrix, prints its determinant, adjugate and
// inverse, offers the inverse as fractions, as often as the user asks.
#include <cstdio>
#include <new>

#include "apps/common/dialogue.hpp"
#include "console/fixed.hpp"
#include "matrix/inverse.hpp"
#include "present/print_matrix.hpp"

namespace {

// Computes the inverse (which prints the adjugate and the headings itself)
// and prints it; false when its working memory could not be had.
bool showInverse(console::Prompter& prompter, const dialogue::Source& source, bool asFractions) {
    try {
        if (const auto inv = mat::inverse(source.matrix, source.order)) {
            present::printMatrix(*inv, source.order, asFractions);
        }
        return true;
    } catch (const std::bad_alloc&) {
        dialogue::reportNoMemory(prompter, source.order);
        return false;
    }
}

bool isYes(int key) noexcept {
    return (key & 0xFF) == 'y' || (key & 0xFF) == 'Y';
}

// The inverse in plain cells and, on request, as fractions; false when the
// output could not be written.
bool offerInverse(console::Prompter& prompter, console::Terminal& terminal,
                  const dialogue::Source& source) {
    if (!showInverse(prompter, source, false)) return true;
    std::fputs("Convert fractions(0.5 -> 1/2)(Y/N)?\n", stdout);
    if (!prompter.flush()) return false;
    if (isYes(terminal.readKey())) {
        mat::fractionMode = true;
        showInverse(prompter, source, true);
    }
    return true;
}

// One calculation, from the order to the answer of the closing question.
dialogue::Next calculate(console::Prompter& prompter, console::Terminal& terminal) {
    mat::fractionMode = false;
    auto source = dialogue::readSource(prompter);
    if (!source) return dialogue::Next::failed;
    std::fputs("\nSource matrix:\n", stdout);
    present::printMatrix(source->matrix, source->order, false);
    const auto d = dialogue::guardedDeterminant(prompter, *source);
    if (d) std::printf("\ndeterm=%s\n", console::fixed(static_cast<double>(*d), 0, 3).c_str());
    if (d && *d != 0.0f && !offerInverse(prompter, terminal, *source))
        return dialogue::Next::failed;
    mat::freeMatrix(source->matrix);
    return dialogue::askAnother(terminal, prompter);
}

}  // namespace

int main() {
    return dialogue::run("kavrel", calculate);
}
