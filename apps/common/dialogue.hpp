// The parts of a calculation that both programs share: reading the matrix,
// computing under a memory guard and the closing question.
#pragma once

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/prompter.hpp"
#include "console/terminal.hpp"
#include "matrix/matrix.hpp"

namespace dialogue {

struct Source {
    mat::Matrix matrix;
    int order;
};

// The prompt of entry (i, j): "1, 2: ".
[[nodiscard]] std::string entryPrompt(int i, int j);

// Text put on the standard output as it is, whatever bytes it holds.
void writeOut(std::string_view text);

// Reports that a matrix of this order does not fit in memory.
void reportNoMatrix(console::Prompter& prompter, int order);

// Reports that the computation for this order does not fit in memory.
void reportNoMemory(console::Prompter& prompter, int order);

// What `work` returns, or nothing after `report` when the memory it needs
// cannot be had: the one memory guard of both modes' allocations and
// computations.
template <class Work, class Report>
[[nodiscard]] auto guarded(Work work, Report report) -> std::optional<decltype(work())> {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        report();
        return std::nullopt;
    }
}

// The reading of a matrix in both modes: the order asked by `askOrder` until `allocate`
// gives a matrix of it (or has reported why not), then every entry row by row,
// read by `askEntry` from its prompt. Nothing when the input ended or the
// output failed.
template <class Matrix, class AskOrder, class Allocate, class AskEntry>
[[nodiscard]] std::optional<std::pair<Matrix, int>> readMatrix(console::Prompter& prompter,
                                                               AskOrder askOrder, Allocate allocate,
                                                               AskEntry askEntry) {
    std::optional<Matrix> matrix;
    int order = 0;
    while (!matrix) {
        const auto typed = askOrder("Enter size of matrix:\n");
        if (!typed) return std::nullopt;
        order = *typed;
        matrix = allocate(order);
    }
    prompter.lead("Enter matrix:\n");
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) {
            auto entry = askEntry(entryPrompt(i, j));
            if (!entry) return std::nullopt;
            (*matrix)(i, j) = std::move(*entry);
        }
    }
    return std::pair<Matrix, int>{std::move(*matrix), order};
}

// Asks the order until a matrix of it can be allocated, then every entry row
// by row. Nothing when the input ended or the output failed.
[[nodiscard]] std::optional<Source> readSource(console::Prompter& prompter);

// The determinant, or nothing after a message when its working memory cannot
// be had or standard output cannot be written. Standard output is flushed
// first, so that a closed pipe ends the program before a long computation.
[[nodiscard]] std::optional<float> guardedDeterminant(console::Prompter& prompter,
                                                      const Source& source);

// failed: the input ended or the output could not be written, already
// reported. shortOfMemory: a matrix read from a script did not fit, said
// already; the rest of the input is its entries, which are not to be read
// as another matrix, so the run ends.
enum class Next { another, end, failed, shortOfMemory };

// The exit status of a run that ended short of memory (Next::shortOfMemory),
// or, with --check, of one where an answer could not be checked: apart
// from 0, 1 (input ended or output failed), 2 (command line) and 3 (a wrong
// answer), so that a script can tell.
inline constexpr int kNoMemoryStatus = 4;

// "Calculate another(Y/N)?" until Y, y, N or n is pressed. Without a
// terminal the program ends rather than asking forever.
[[nodiscard]] Next askAnother(console::Terminal& terminal, console::Prompter& prompter);

// The closing question of the exact modes, whose reads take words: the
// lines typed ahead at the terminal (a paste at an answer's prompt longer
// than the answers asked) are read first, as input for the next
// calculation's reads, as words left on a line are, and never taken as keys
// for the question. The default mode's question takes them as keys, as it
// always has.
[[nodiscard]] Next askAnotherAfterTypedLines(console::Terminal& terminal,
                                             console::Prompter& prompter);

// A function, or a lambda that carries the options the calculation needs.
using Calculation = std::function<Next(console::Prompter&, console::Terminal&)>;

// A program's whole run: calculations on standard input and the terminal
// until one does not ask for another. Returns the exit status: 0 when the
// user declined another calculation, 1 when the input ended or the output
// failed, kNoMemoryStatus when a calculation ended the run short of memory.
[[nodiscard]] int run(std::string_view program, const Calculation& calculate);

}  // namespace dialogue
