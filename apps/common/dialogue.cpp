// Reading the source matrix and the closing question, shared by both programs.
#include "apps/common/dialogue.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "apps/common/progress.hpp"
#include "console/messages.hpp"
#include "console/streams.hpp"
#include "matrix/determinant.hpp"

namespace dialogue {

// The length comes from the view, so the text needs no terminating null, and a null byte within it
// does not cut it short.
void writeOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string entryPrompt(int i, int j) {
    return std::to_string(i) + ", " + std::to_string(j) + ": ";
}

void reportNoMatrix(console::Prompter& prompter, int order) {
    prompter.report(console::message::kNoMemoryMatrix, std::to_string(order));
}

void reportNoMemory(console::Prompter& prompter, int order) {
    prompter.report(console::message::kNoMemoryCompute, std::to_string(order));
}

std::optional<Source> readSource(console::Prompter& prompter) {
    auto read = readMatrix<mat::Matrix>(
        prompter, [&](const std::string& prompt) { return prompter.askInt(prompt); },
        [&](int order) {
            // A matrix that cannot be had is reported and comes back empty, which sends readMatrix
            // round to ask for the size again instead of ending the run.
            return guarded([&] { return mat::allocMatrix(order); },
                           [&] { reportNoMatrix(prompter, order); });
        },
        [&](const std::string& prompt) { return prompter.askFloat(prompt); });
    if (!read) return std::nullopt;
    return Source{std::move(read->first), read->second};
}

std::optional<float> guardedDeterminant(console::Prompter& prompter, const Source& source) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    return guarded(
        [&] {
            // Living inside the guarded work, the progress line is destroyed as std::bad_alloc
            // unwinds, before guarded calls the report.
            ProgressLine progress{prompter};
            return mat::determinant(source.matrix, source.order, {.progress = &progress});
        },
        [&] { reportNoMemory(prompter, source.order); });
}

// Any key but the four accepted shows the question again; a question that cannot be shown gives
// failed, while a missing key gives end, which run turns into status 0.
Next askAnother(console::Terminal& terminal, console::Prompter& prompter) {
    for (;;) {
        if (!prompter.showQuestion("Calculate another(Y/N)?\n")) return Next::failed;
        const int key = terminal.readKey();
        // Tested before the mask below: -1 & 0xFF is 255, which would match no case and ask
        // forever.
        if (key < 0) return Next::end;
        // Only the low byte is compared, so 0x159 counts as 0x59, 'Y'.
        switch (key & 0xFF) {
            case 'Y':
            case 'y':
                return Next::another;
            case 'N':
            case 'n':
                return Next::end;
            default:
                break;
        }
    }
}

Next askAnotherAfterTypedLines(console::Terminal& terminal, console::Prompter& prompter) {
    // The lines of one paste reach the terminal far closer together than
    // this, also when the system is busy; no one types a whole line in it.
    constexpr int kPasteGapMs = 250;
    // This has to come before the question, whose readKey would otherwise take the waiting
    // characters as its answer.
    prompter.takeLinesTypedAhead(kPasteGapMs);
    return askAnother(terminal, prompter);
}

int run(std::string_view program, const Calculation& calculate) {
    console::prepareStreams();
    console::Input input{console::kStandardInput};
    console::Prompter prompter{program, input};
    if (!console::standardOutputIsTerminal()) prompter.flushBeforeWaiting();
    console::Terminal terminal;
    prompter.mirrorAt(terminal);
    // Starting at another makes the first calculation run unasked.
    Next next = Next::another;
    while (next == Next::another) next = calculate(prompter, terminal);
    terminal.discardTypedAhead();  // what follows an answer's key is not the shell's
    // A failed last flush gives 1 even after shortOfMemory, so kNoMemoryStatus is returned only
    // when the output was written.
    if (next == Next::failed || !prompter.flush()) return 1;
    return next == Next::shortOfMemory ? kNoMemoryStatus : 0;
}

}  // namespace dialogue
