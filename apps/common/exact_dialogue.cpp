// Reading an exact matrix and computing its determinant, for both programs' exact mode.
#include "apps/common/exact_dialogue.hpp"

#include <cstdio>
#include <new>
#include <string>

#include "apps/common/dialogue.hpp"
#include "console/messages.hpp"
#include "exact/read.hpp"

namespace dialogue {
namespace {

std::optional<exact::Matrix> allocateExact(console::Prompter& prompter, int order,
                                           std::size_t memoryBound) {
    try {
        return exact::Matrix{order, memoryBound};
    } catch (const std::bad_alloc&) {
        prompter.report(console::message::kNoMemoryMatrix, std::to_string(order));
        return std::nullopt;
    }
}

}  // namespace

std::optional<exact::Matrix> readExactSource(console::Prompter& prompter, std::size_t memoryBound) {
    std::optional<exact::Matrix> matrix;
    while (!matrix) {
        const auto typed = prompter.askInt("Enter size of matrix:\n");
        if (!typed) return std::nullopt;
        matrix = allocateExact(prompter, *typed, memoryBound);
    }
    prompter.lead("Enter matrix:\n");
    const int n = matrix->order();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            auto entry = prompter.ask(entryPrompt(i, j), &exact::scanRational);
            if (!entry) return std::nullopt;
            (*matrix)(i, j) = std::move(*entry);
        }
    }
    return matrix;
}

std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                       const exact::Matrix& m) {
    try {
        return exact::determinant(m);
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.order());
        return std::nullopt;
    }
}

void printExactDeterminant(const exact::Rational& d) {
    std::printf("\ndeterm=%s\n", exact::text(d).c_str());
}

}  // namespace dialogue
