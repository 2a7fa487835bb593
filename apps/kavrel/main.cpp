// kavrel: reads a square matrix, prints its determinant, adjugate and
// inverse, offers the inverse as fractions, as often as the user asks.
// With --exact every entry and result is an exact rational instead.
#include <cstdio>
#include <new>

#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/options.hpp"
#include "apps/common/progress.hpp"
#include "console/fixed.hpp"
#include "exact/print.hpp"
#include "matrix/inverse.hpp"
#include "present/print_matrix.hpp"

namespace {

enum class Shown { inverse, noMemory };

// Computes the inverse (which prints the adjugate and the headings itself)
// and prints it; noMemory, after a message, when its working memory could
// not be had.
Shown showInverse(console::Prompter& prompter, const dialogue::Source& source, bool asFractions) {
    try {
        dialogue::ProgressLine progress;
        if (const auto inv =
                mat::inverse(source.matrix, source.order, stdout, {.progress = &progress})) {
            present::printMatrix(*inv, source.order, asFractions);
        }
        return Shown::inverse;
    } catch (const std::bad_alloc&) {
        dialogue::reportNoMemory(prompter, source.order);
        return Shown::noMemory;
    }
}

bool isYes(int key) noexcept {
    return (key & 0xFF) == 'y' || (key & 0xFF) == 'Y';
}

enum class Offered { done, outputFailed };

// The inverse in plain cells and, on request, as fractions.
Offered offerInverse(console::Prompter& prompter, console::Terminal& terminal,
                     const dialogue::Source& source) {
    switch (showInverse(prompter, source, false)) {
        case Shown::noMemory:  // reported; there is nothing to offer
            return Offered::done;
        case Shown::inverse:
            break;
    }
    if (!prompter.showQuestion("Convert fractions(0.5 -> 1/2)(Y/N)?\n"))
        return Offered::outputFailed;
    if (!isYes(terminal.readKey())) return Offered::done;
    mat::fractionMode = true;
    switch (showInverse(prompter, source, true)) {
        case Shown::inverse:
        case Shown::noMemory:  // reported; the closing question follows either way
            return Offered::done;
    }
    return Offered::done;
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
    if (d && *d != 0.0f) {
        switch (offerInverse(prompter, terminal, *source)) {
            case Offered::outputFailed:
                return dialogue::Next::failed;
            case Offered::done:
                break;
        }
    }
    mat::freeMatrix(source->matrix);
    return dialogue::askAnother(terminal, prompter);
}

// An exact matrix under its heading, followed by an empty line.
void printExactMatrix(const char* heading, const exact::Matrix& m) {
    std::fputs(heading, stdout);
    exact::printRows(m);
    std::fputs("\n", stdout);
}

void printExactInverse(const exact::Inverse& inv) {
    printExactMatrix("\nDeterm*(Matrix ^ -1):\n", inv.adjugate);
    printExactMatrix("\nMatrix ^ -1:\n", inv.inverse);
}

// The determinant, and the adjugate and the inverse when it is not zero,
// all from one elimination, or from the working that --steps shows first.
void showExactAnswers(console::Prompter& prompter, const exact::Matrix& m,
                      std::optional<options::StepsMethod> steps) {
    std::optional<exact::Solution> solution;
    try {
        solution = steps ? dialogue::showInverseSteps(m, *steps) : exact::solve(m);
    } catch (const std::bad_alloc&) {
        // The determinant alone needs half the memory; it may still be had.
        if (const auto d = dialogue::guardedExactDeterminant(prompter, m)) {
            dialogue::printExactDeterminant(*d);
            if (!exact::isZero(*d)) dialogue::reportNoMemory(prompter, m.order());
        }
        return;
    }
    dialogue::printExactDeterminant(solution->determinant);
    if (!solution->inverse) return;
    try {
        printExactInverse(*solution->inverse);
    } catch (const std::bad_alloc&) {
        dialogue::reportNoMemory(prompter, m.order());
    }
}

// One calculation in exact mode: the same dialogue without the fraction
// offer, since every cell is exact already; with --steps the working
// between the echo and the results.
dialogue::Next calculateExact(console::Prompter& prompter, console::Terminal& terminal,
                              std::optional<options::StepsMethod> steps) {
    auto source = dialogue::readExactSource(prompter);
    if (!source) return dialogue::Next::failed;
    printExactMatrix("\nSource matrix:\n", *source);
    showExactAnswers(prompter, *source, steps);
    source.reset();
    return dialogue::askAnother(terminal, prompter);
}

}  // namespace

int main(int argc, char** argv) {
    const options::Parsed parsed = options::parse(
        {"kavrel", "Reads a square matrix and prints its determinant, adjugate and inverse."}, argc,
        argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (!parsed.options.exact) return dialogue::run("kavrel", calculate);
    return dialogue::run("kavrel", [steps = parsed.options.steps](auto& prompter, auto& terminal) {
        return calculateExact(prompter, terminal, steps);
    });
}
