// Reading an exact matrix and computing its determinant, for both programs' exact mode.
#include "apps/common/exact_dialogue.hpp"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "apps/common/progress.hpp"
#include "console/exact_read.hpp"
#include "console/messages.hpp"
#include "exact/estimate.hpp"
#include "present/determinant_line.hpp"
#include "present/exact_cells.hpp"
#include "system/system.hpp"

namespace dialogue {
namespace {

// Room for the entries still to be read. An entry within the read's limits
// takes a few kilobytes, its reading included; room for the largest is made
// sure of before each entry (exact/estimate.hpp says why), counted down from
// what the calculation may use.
class EntryRoom {
public:
    explicit EntryRoom(std::size_t memoryBound) noexcept
        : left_(exact::roomInMemory(memoryBound)) {}

    [[nodiscard]] bool forNext() const noexcept { return left_ >= kEntryBytes; }
    void took(const exact::Rational& q) noexcept {
        const std::size_t bytes =
            exact::integerBytes(exact::log2Magnitude(exact::numeratorOf(q))) +
            exact::integerBytes(exact::log2Magnitude(exact::denominatorOf(q)));
        left_ -= std::min(left_, bytes);
    }

private:
    static constexpr std::size_t kEntryBytes = std::size_t{64} << 10;
    std::size_t left_;
};

}  // namespace

ExactSource readExactSource(console::Prompter& prompter, std::size_t memoryBound,
                            const OrderFloor& floor) {
    ExactSource source;
    EntryRoom room{memoryBound};
    int order = 0;
    auto read = readMatrix<exact::Matrix>(
        prompter,
        [&](const std::string& prompt) { return prompter.ask(prompt, &console::scanOrder); },
        [&](int typed) -> std::optional<exact::Matrix> {
            order = typed;
            if (typed < floor.least) {
                prompter.report(console::message::kAlongBeyond,
                                floor.line + " of a matrix of order " + std::to_string(typed));
                return std::nullopt;
            }
            return guarded(
                [&] {
                    return exact::Matrix{typed, memoryBound};
                },
                [&] { reportNoMatrix(prompter, typed); });
        },
        // When the entries' room runs out, the calculation ends with the message.
        [&](const std::string& prompt) -> std::optional<exact::Rational> {
            if (!room.forNext()) {
                source.noMemory = true;
                reportNoMatrix(prompter, order);
                return std::nullopt;
            }
            auto entry = prompter.ask(prompt, &console::scanRational);
            if (entry) room.took(*entry);
            return entry;
        });
    if (read) source.matrix = std::move(read->first);
    return source;
}

bool showExactRows(console::Prompter& prompter, std::string_view heading, const exact::Matrix& m,
                   std::string_view after, std::size_t memoryBound, std::size_t width) {
    if (!exact::fitsInMemory(present::printBytes(m), memoryBound)) {
        reportNoMemory(prompter, m.order());
        return false;
    }
    std::fputs(std::string{heading}.c_str(), stdout);
    present::printExactRows(m, stdout, width);
    std::fputs(std::string{after}.c_str(), stdout);
    return true;
}

std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                       const exact::Matrix& m,
                                                       std::size_t memoryBound) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    return guarded(
        [&] {
            ProgressLine progress{prompter};
            return exact::determinant(m, {.memoryBound = memoryBound, .progress = &progress});
        },
        [&] { reportNoMemory(prompter, m.order()); });
}

Next calculateExactly(console::Prompter& prompter, console::Terminal& terminal,
                      std::string_view echoEnd, const ExactAnswer& answer, std::size_t width,
                      const OrderFloor& floor) {
    return calculateExactlyAsking(
        prompter, terminal, echoEnd,
        [&](const exact::Matrix& m, std::size_t memoryBound) {
            answer(m, memoryBound);
            return true;
        },
        width, floor);
}

Next calculateExactlyAsking(console::Prompter& prompter, console::Terminal& terminal,
                            std::string_view echoEnd, const ExactAskingAnswer& answer,
                            std::size_t width, const OrderFloor& floor) {
    const std::size_t memoryBound = sys::memoryBound();  // once for the whole calculation
    auto source = readExactSource(prompter, memoryBound, floor);
    if (!source.matrix) {
        if (!source.noMemory) return Next::failed;
        return askAnotherAfterTypedLines(terminal, prompter);
    }
    const exact::Matrix& m = *source.matrix;
    try {
        if (showExactRows(prompter, "\nSource matrix:\n", m, echoEnd, memoryBound, width) &&
            !answer(m, memoryBound))
            return Next::failed;
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.order());
    }
    source.matrix.reset();
    return askAnotherAfterTypedLines(terminal, prompter);
}

void printExactDeterminant(const exact::Rational& d) {
    std::fputs(present::determinantLine(d).c_str(), stdout);
}

}  // namespace dialogue
