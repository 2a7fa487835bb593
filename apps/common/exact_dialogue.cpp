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
#include "console/polynomial_read.hpp"
#include "exact/estimate.hpp"
#include "present/determinant_line.hpp"
#include "present/exact_cells.hpp"
#include "present/polynomial_text.hpp"
#include "system/system.hpp"

namespace dialogue {

EntryRoom::EntryRoom(std::size_t memoryBound, std::size_t held) noexcept
    : left_(exact::roomInMemory(memoryBound)) {
    left_ -= std::min(left_, held);
}

// The limbs of q's numerator and of a denominator other than 1: the rest,
// the rational itself and a denominator's first limb, is counted in `held`.
void EntryRoom::took(const exact::Rational& q) noexcept {
    const auto limbs = [](const exact::Integer& x) {
        return exact::integerBytes(exact::log2Magnitude(x)) - sizeof(exact::Integer);
    };
    const exact::Integer& den = exact::denominatorOf(q);
    const std::size_t bytes = limbs(exact::numeratorOf(q)) + (den == 1 ? 0 : limbs(den));
    left_ -= std::min(left_, bytes);
}

void EntryRoom::took(const exact::Polynomial& p) noexcept {
    left_ -= std::min(left_, p.coefficients().capacity() * sizeof(exact::Rational));
    for (const exact::Rational& c : p.coefficients()) took(c);
}

namespace {

// The entries typed with the variable, kept apart from the matrix of
// numbers, in which they stand as 0, until the reading ends.
class VariableEntries {
public:
    // The number an entry puts in the matrix of numbers.
    [[nodiscard]] exact::Rational keep(console::Entry entry) {
        const std::size_t at = next_++;
        if (entry.letter.empty()) return entry.value.coefficient(0);
        letter_ = std::move(entry.letter);
        cells_.emplace_back(at, std::move(entry.value));
        return exact::Rational{0};
    }
    [[nodiscard]] const std::string& letter() const noexcept { return letter_; }
    // The whole matrix of polynomials, or nothing when no entry had the letter.
    [[nodiscard]] std::optional<VariableMatrix> matrix(const exact::Matrix& numbers) &&;

private:
    std::size_t next_ = 0;
    std::string letter_;
    std::vector<std::pair<std::size_t, exact::Polynomial>> cells_;
};

std::optional<VariableMatrix> VariableEntries::matrix(const exact::Matrix& numbers) && {
    if (cells_.empty()) return std::nullopt;
    const int n = numbers.order();
    VariableMatrix m{.matrix = exact::PolynomialMatrix{n, n}, .letter = std::move(letter_)};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m.matrix(i, j) = exact::Polynomial{numbers(i, j)};
    for (auto& [at, p] : cells_)
        m.matrix(static_cast<int>(at) / n + 1, static_cast<int>(at) % n + 1) = std::move(p);
    return m;
}

// The echo of a matrix with a variable and `variable`'s answer for it,
// under the memory bound read again now that the matrix is held.
void answerWithVariable(console::Prompter& prompter, const VariableMatrix& m,
                        std::string_view echoEnd, const VariableAnswer& variable) {
    try {
        std::fputs("\nSource matrix:\n", stdout);
        std::fputs(present::polynomialEcho(m.matrix, m.letter, present::kExactMinCellWidth).c_str(),
                   stdout);
        std::fputs(std::string{echoEnd}.c_str(), stdout);
        variable(m, sys::memoryBound());
    } catch (const std::bad_alloc&) {
        reportNoMemory(prompter, m.matrix.rows());
    }
}

}  // namespace

ExactSource readExactSource(console::Prompter& prompter, std::size_t memoryBound,
                            const OrderFloor& floor, bool orderAgain, bool variables) {
    ExactSource source;
    VariableEntries typed;
    std::optional<EntryRoom> room;
    const auto askOne = [&](const std::string& prompt) -> std::optional<exact::Rational> {
        if (!variables) return prompter.ask(prompt, &console::scanRational);
        auto entry = prompter.askWith(
            prompt, [&](console::Input& in) { return console::scanEntry(in, typed.letter()); });
        if (!entry) return std::nullopt;
        // A number is counted as the caller counts every number read.
        if (!entry->letter.empty()) room->took(entry->value);
        return typed.keep(std::move(*entry));
    };
    int order = 0;
    auto read = readMatrix<exact::Matrix>(
        prompter,
        // After a refusal from a script the next words are the refused
        // matrix's entries, never an order: the reading ends there.
        [&](const std::string& prompt) -> std::optional<int> {
            if (source.noMemory) return std::nullopt;
            return prompter.ask(prompt, &console::scanOrder);
        },
        [&](int typed) -> std::optional<exact::Matrix> {
            order = typed;
            if (typed < floor.least) {
                prompter.report(console::message::kAlongBeyond,
                                floor.line + " of a matrix of order " + std::to_string(typed));
                return std::nullopt;
            }
            auto matrix = guarded(
                [&] {
                    return exact::Matrix{typed, memoryBound};
                },
                [&] {
                    reportNoMatrix(prompter, typed);
                    source.noMemory = !orderAgain;
                });
            if (matrix) room.emplace(memoryBound, exact::matrixBytes(typed));
            return matrix;
        },
        // When the entries' room runs out, or an entry's number cannot be
        // had all the same, the calculation ends with the message.
        [&](const std::string& prompt) -> std::optional<exact::Rational> {
            const auto noRoom = [&] {
                source.noMemory = true;
                reportNoMatrix(prompter, order);
            };
            if (!room->forNext()) {
                noRoom();
                return std::nullopt;
            }
            auto entry = guarded([&] { return askOne(prompt); }, noRoom);
            if (!entry || !*entry) return std::nullopt;
            room->took(**entry);
            return std::move(*entry);
        });
    if (!read) return source;
    auto variable = guarded([&] { return std::move(typed).matrix(read->first); },
                            [&] {
                                source.noMemory = true;
                                reportNoMatrix(prompter, order);
                            });
    if (variable) source.variable = std::move(*variable);
    if (!source.noMemory) source.matrix = std::move(read->first);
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
                      const OrderFloor& floor, const VariableAnswer& variable) {
    return calculateExactlyAsking(
        prompter, terminal, echoEnd,
        [&](const exact::Matrix& m, std::size_t memoryBound) {
            answer(m, memoryBound);
            return true;
        },
        width, floor, variable);
}

Next calculateExactlyAsking(console::Prompter& prompter, console::Terminal& terminal,
                            std::string_view echoEnd, const ExactAskingAnswer& answer,
                            std::size_t width, const OrderFloor& floor,
                            const VariableAnswer& variable) {
    const bool fromTerminal = terminal.isStandardInput();
    auto source = readExactSource(prompter, sys::memoryBound(), floor, fromTerminal,
                                  static_cast<bool>(variable));
    if (!source.matrix) {
        if (!source.noMemory) return Next::failed;
        return afterNoMatrix(terminal, prompter, fromTerminal);
    }
    if (source.variable) {
        source.matrix.reset();
        answerWithVariable(prompter, *source.variable, echoEnd, variable);
        return askAnotherAfterTypedLines(terminal, prompter);
    }
    const exact::Matrix& m = *source.matrix;
    // Read again now that the matrix is held: what its entries took is no
    // longer there to be claimed.
    const std::size_t memoryBound = sys::memoryBound();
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

Next afterNoMatrix(console::Terminal& terminal, console::Prompter& prompter, bool fromTerminal) {
    return fromTerminal ? askAnotherAfterTypedLines(terminal, prompter) : Next::shortOfMemory;
}

void printExactDeterminant(const exact::Rational& d) {
    std::fputs(present::determinantLine(d).c_str(), stdout);
}

}  // namespace dialogue
