// Reading an exact matrix and computing its determinant, for both programs' exact mode.
#include "apps/common/exact_dialogue.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "exact/read.hpp"
#include "matrix/system.hpp"
#include "present/determinant_line.hpp"

namespace dialogue {
namespace {

std::optional<exact::Matrix> allocateExact(console::Prompter& prompter, int order) {
    // The matrix and all the numbers after it in memory mapped in at once;
    // never more than a small part of what may still be had.
    mat::sys::prepareHeap(std::min(exact::workingBytes(order), mat::sys::memoryBound() / 4));
    return guarded([&] { return exact::Matrix{order}; }, [&] { reportNoMatrix(prompter, order); });
}

}  // namespace

std::optional<exact::Matrix> readExactSource(console::Prompter& prompter) {
    auto read = readMatrix<exact::Matrix>(
        prompter,
        [&](const std::string& prompt) { return prompter.ask(prompt, &exact::scanOrder); },
        [&](int order) { return allocateExact(prompter, order); },
        [&](const std::string& prompt) { return prompter.ask(prompt, &exact::scanRational); });
    if (!read) return std::nullopt;
    return std::move(read->first);
}

std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                       const exact::Matrix& m) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    return guarded([&] { return exact::determinant(m); },
                   [&] { reportNoMemory(prompter, m.order()); });
}

void printExactDeterminant(const exact::Rational& d) {
    std::fputs(present::determinantLine(d).c_str(), stdout);
}

}  // namespace dialogue
