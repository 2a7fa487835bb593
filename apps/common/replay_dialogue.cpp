// Reading the person's operations and matrices line by line, and writing their replay.
#include "apps/common/replay_dialogue.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "console/exact_read.hpp"
#include "console/line_end.hpp"
#include "console/operation_read.hpp"
#include "present/replay_text.hpp"

namespace dialogue {
namespace {

using console::NumberRead;
using console::ReadStatus;

constexpr std::string_view kOperationPrompt = "Your row operation (Enter alone when done): ";

// An answer read: given, skipped, or the input ended.
template <class T>
using Asked = std::optional<std::optional<T>>;

// The first entry of a matrix, or nothing for an empty line: the matrix skipped.
NumberRead<std::optional<exact::Rational>> scanFirst(console::Input& in) {
    console::skipLineBlanks(in);
    if (in.peek() == '\n') return {ReadStatus::ok, std::nullopt, {}};
    NumberRead<exact::Rational> read = console::scanRational(in);
    if (read.status != ReadStatus::ok) return {read.status, std::nullopt, std::move(read.text)};
    return {ReadStatus::ok, std::move(read.value), std::move(read.text)};
}

Asked<exact::LineOperation> askOperation(console::Prompter& prompter,
                                         const console::OperationRules& rules) {
    for (;;) {
        auto line = prompter.ask(kOperationPrompt, &console::scanOperationLine);
        if (!line) return std::nullopt;
        if (line->empty()) return std::optional<exact::LineOperation>{};
        console::OperationRead read = console::readOperation(*line, rules);
        if (read.operation) return std::move(read.operation);
        prompter.report(read.refusal);
    }
}

// The person's matrix after an operation, row by row as the source matrix is read.
Asked<exact::Block> askBlock(console::Prompter& prompter, int n, int columns) {
    prompter.lead("Your matrix after it (" + std::to_string(n) + (n == 1 ? " row" : " rows") +
                  "; Enter alone to skip):\n");
    auto first = prompter.ask(entryPrompt(1, 1), &scanFirst);
    if (!first) return std::nullopt;
    if (!*first) return std::optional<exact::Block>{};
    exact::Block yours{n, columns};
    yours(1, 1) = std::move(**first);
    for (int i = 1; i <= n; ++i) {
        for (int j = i == 1 ? 2 : 1; j <= columns; ++j) {
            auto entry = prompter.ask(entryPrompt(i, j), &console::scanRational);
            if (!entry) return std::nullopt;
            yours(i, j) = std::move(*entry);
        }
    }
    return yours;
}

}  // namespace

std::optional<exact::WrittenWork> askWork(console::Prompter& prompter, int n, bool augmented) {
    const console::OperationRules rules{.order = n, .columnsAllowed = !augmented};
    exact::WrittenWork work{.augmented = augmented};
    for (;;) {
        // The rest of the line of the number read last: the matrix's, or the one written.
        if (!prompter.ask("", &console::scanLineEnd)) return std::nullopt;
        auto operation = askOperation(prompter, rules);
        if (!operation) return std::nullopt;
        if (!*operation) return work;
        auto yours = askBlock(prompter, n, augmented ? 2 * n : n);
        if (!yours) return std::nullopt;
        work.steps.push_back({.operation = std::move(**operation), .yours = std::move(*yours)});
    }
}

void showReplay(const exact::Matrix& m, const exact::WrittenWork& work,
                const exact::Answers& answers, std::size_t width, bool& anyWrong) {
    const exact::Replay replayed = exact::replay(m, work, answers);
    anyWrong = anyWrong || replayed.anyWrong();
    const std::string text = present::replayText(replayed, answers, width);
    std::fputs("\n", stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace dialogue
