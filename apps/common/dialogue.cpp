// Reading the source matrix and the closing question, shared by both programs.
#include "apps/common/dialogue.hpp"

#include <cstdio>
#include <new>
#include <string>

#include "apps/common/progress.hpp"
#include "console/messages.hpp"
#include "console/streams.hpp"
#include "matrix/determinant.hpp"

namespace dialogue {
namespace {

std::optional<mat::Matrix> allocateFor(console::Prompter& prompter, int order) {
    try {
        return mat::allocMatrix(order);
    } catch (const std::bad_alloc&) {
        prompter.report(console::message::kNoMemoryMatrix, std::to_string(order));
        return std::nullopt;
    }
}

}  // namespace

std::string entryPrompt(int i, int j) {
    return std::to_string(i) + ", " + std::to_string(j) + ": ";
}

std::optional<Source> readSource(console::Prompter& prompter) {
    std::optional<mat::Matrix> matrix;
    int order = 0;
    while (!matrix) {
        const auto typed = prompter.askInt("Enter size of matrix:\n");
        if (!typed) return std::nullopt;
        order = *typed;
        matrix = allocateFor(prompter, order);
    }
    prompter.lead("Enter matrix:\n");
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) {
            const auto entry = prompter.askFloat(entryPrompt(i, j));
            if (!entry) return std::nullopt;
            (*matrix)(i, j) = *entry;
        }
    }
    return Source{std::move(*matrix), order};
}

void reportNoMemory(console::Prompter& prompter, int order) {
    prompter.report(console::message::kNoMemoryCompute, std::to_string(order));
}

std::optional<float> guardedDeterminant(console::Prompter& prompter, const Source& source) {
    try {
        ProgressLine progress;
        return mat::determinant(source.matrix, source.order, {.progress = &progress});
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, source.order);
        return std::nullopt;
    }
}

Next askAnother(console::Terminal& terminal, console::Prompter& prompter) {
    for (;;) {
        if (!prompter.showQuestion("Calculate another(Y/N)?\n")) return Next::failed;
        const int key = terminal.readKey();
        if (key < 0) return Next::end;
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

int run(std::string_view program, const Calculation& calculate) {
    console::prepareStreams();
    console::Input input{console::kStandardInput};
    console::Prompter prompter{program, input};
    if (!console::standardOutputIsTerminal()) prompter.flushBeforeWaiting();
    console::Terminal terminal;
    prompter.mirrorAt(terminal);
    Next next = Next::another;
    while (next == Next::another) next = calculate(prompter, terminal);
    if (next == Next::end && prompter.flush()) return 0;
    return 1;
}

}  // namespace dialogue
