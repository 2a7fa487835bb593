// Reading an exact matrix and computing its determinant, for both programs' exact mode.
#include "apps/common/exact_dialogue.hpp"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "apps/common/dialogue.hpp"
#include "apps/common/progress.hpp"
#include "console/messages.hpp"
#include "exact/estimate.hpp"
#include "exact/print.hpp"
#include "exact/read.hpp"
#include "matrix/system.hpp"

namespace dialogue {
namespace {

std::optional<exact::Matrix> allocateExact(console::Prompter& prompter, int order) {
    // The matrix and all the numbers after it in memory mapped in at once;
    // never more than a small part of what may still be had.
    mat::sys::prepareHeap(std::min(exact::workingBytes(order), mat::sys::memoryBound() / 4));
    try {
        return exact::Matrix{order};
    } catch (const std::bad_alloc&) {
        prompter.report(console::message::kNoMemoryMatrix, std::to_string(order));
        return std::nullopt;
    }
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

// Every entry of m row by row; false when the input ended or the output
// failed, or, with noMemory set, when the entries did not fit.
bool readEntries(console::Prompter& prompter, exact::Matrix& m, bool& noMemory) {
    EntryRoom room;
    const int n = m.order();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!room.forNext()) {
                noMemory = true;
                prompter.report(console::message::kNoMemoryMatrix, std::to_string(n));
                return false;
            }
            auto entry = prompter.ask(entryPrompt(i, j), &exact::scanRational);
            if (!entry) return false;
            room.took(*entry);
            m(i, j) = std::move(*entry);
        }
    }
    return true;
}

}  // namespace

ExactSource readExactSource(console::Prompter& prompter) {
    ExactSource source;
    while (!source.matrix) {
        const auto typed = prompter.askInt("Enter size of matrix:\n");
        if (!typed) return source;
        source.matrix = allocateExact(prompter, *typed);
    }
    prompter.lead("Enter matrix:\n");
    if (!readEntries(prompter, *source.matrix, source.noMemory)) source.matrix.reset();
    return source;
}

bool showExactRows(console::Prompter& prompter, std::string_view heading, const exact::Matrix& m,
                   std::string_view after) {
    if (!exact::fitsInMemory(exact::printBytes(m))) {
        reportNoMemory(prompter, m.order());
        return false;
    }
    std::fwrite(heading.data(), 1, heading.size(), stdout);
    exact::printRows(m);
    std::fwrite(after.data(), 1, after.size(), stdout);
    return true;
}

std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                       const exact::Matrix& m) {
    try {
        ProgressLine progress;
        return exact::determinant(m, &progress);
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.order());
        return std::nullopt;
    }
}

void printExactDeterminant(const exact::Rational& d) {
    std::printf("\ndeterm=%s\n", exact::text(d).c_str());
}

}  // namespace dialogue
