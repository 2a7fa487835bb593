// Reading an exact matrix and computing its determinant, for both programs' exact mode.
#include "apps/common/exact_dialogue.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "apps/common/progress.hpp"
#include "console/messages.hpp"
#include "exact/estimate.hpp"
#include "exact/read.hpp"
#include "matrix/system.hpp"
#include "present/determinant_line.hpp"
#include "present/exact_cells.hpp"

namespace dialogue {
namespace {

std::optional<exact::Matrix> allocateExact(console::Prompter& prompter, int order) {
    // The matrix and all the numbers after it in memory mapped in at once;
    // never more than a small part of what may still be had.
    mat::sys::prepareHeap(std::min(exact::workingBytes(order), mat::sys::memoryBound() / 4));
    return guarded([&] { return exact::Matrix{order}; }, [&] { reportNoMatrix(prompter, order); });
}

// Room for the entries still to be read. An entry within the read's limits
// takes a few kilobytes, its reading included, and the big-number library
// cannot survive an allocation that fails; so room for the largest is made
// sure of before each entry. What the process may claim is asked again
// only when the room counted down runs short.
class EntryRoom {
public:
    [[nodiscard]] bool forNext() noexcept {
        if (left_ < kEntryBytes) left_ = exact::roomInMemory();
        return left_ >= kEntryBytes;
    }
    void took(const exact::Rational& q) noexcept {
        const std::size_t bytes =
            exact::integerBytes(exact::log2Magnitude(exact::numeratorOf(q))) +
            exact::integerBytes(exact::log2Magnitude(exact::denominatorOf(q)));
        left_ -= std::min(left_, bytes);
    }

private:
    static constexpr std::size_t kEntryBytes = std::size_t{64} << 10;
    std::size_t left_ = 0;
};

}  // namespace

ExactSource readExactSource(console::Prompter& prompter) {
    ExactSource source;
    EntryRoom room;
    int order = 0;
    auto read = readMatrix<exact::Matrix>(
        prompter,
        [&](const std::string& prompt) { return prompter.ask(prompt, &exact::scanOrder); },
        [&](int typed) {
            order = typed;
            return allocateExact(prompter, typed);
        },
        // The entries' room is made sure of before each is read; when it
        // runs out, the calculation ends with the message.
        [&](const std::string& prompt) -> std::optional<exact::Rational> {
            if (!room.forNext()) {
                source.noMemory = true;
                prompter.report(console::message::kNoMemoryMatrix, std::to_string(order));
                return std::nullopt;
            }
            auto entry = prompter.ask(prompt, &exact::scanRational);
            if (entry) room.took(*entry);
            return entry;
        });
    if (read) source.matrix = std::move(read->first);
    return source;
}

bool showExactRows(console::Prompter& prompter, std::string_view heading, const exact::Matrix& m,
                   std::string_view after) {
    if (!exact::fitsInMemory(exact::printBytes(m, present::kExactMinCellWidth))) {
        reportNoMemory(prompter, m.order());
        return false;
    }
    std::fwrite(heading.data(), 1, heading.size(), stdout);
    present::printExactRows(m);
    std::fwrite(after.data(), 1, after.size(), stdout);
    return true;
}

std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                       const exact::Matrix& m) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    return guarded(
        [&] {
            ProgressLine progress{prompter};
            return exact::determinant(m, &progress);
        },
        [&] { reportNoMemory(prompter, m.order()); });
}

void printExactDeterminant(const exact::Rational& d) {
    std::fputs(present::determinantLine(d).c_str(), stdout);
}

}  // namespace dialogue
