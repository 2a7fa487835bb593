// Reading the person's answers word by word, and writing the check of them from the engine's
// record.
#include "apps/common/check_dialogue.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "apps/common/dialogue.hpp"
#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "apps/common/progress.hpp"
#include "apps/common/replay_dialogue.hpp"
#include "console/exact_read.hpp"
#include "present/check_text.hpp"
#include "present/steps_text.hpp"
#include "system/system.hpp"

namespace dialogue {
namespace {

using console::NumberRead;
using console::ReadStatus;

// Blanks within a line; a line break is not one of them here.
void skipLineBlanks(console::Input& in) {
    for (int c = in.peek(); c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
         c = in.peek())
        in.consume();
}

// The rest of the line whose last number was read, when only blanks are
// left on it, up to and including its line break: so that an empty line
// typed after the prompt is told from the end of the line before it.
NumberRead<bool> scanLineEnd(console::Input& in) {
    skipLineBlanks(in);
    if (in.peek() == '\n') in.consume();
    return {ReadStatus::ok, true, {}};
}

// One entry of an answer, with the decimals it was typed with.
NumberRead<exact::Typed> scanTyped(console::Input& in) {
    NumberRead<console::DecimalWord> read = console::scanDecimalWord(in);
    if (read.status != ReadStatus::ok) return {read.status, {}, std::move(read.text)};
    exact::Typed typed{.value = std::move(read.value.value), .decimals = read.value.decimals};
    return {ReadStatus::ok, std::move(typed), std::move(read.text)};
}

// The first entry of an answer, or nothing for an empty line: the answer
// skipped. The empty line's break is left for the next answer to drop, as
// a number's line is.
NumberRead<std::optional<exact::Typed>> scanFirst(console::Input& in) {
    skipLineBlanks(in);
    if (in.peek() == '\n') return {ReadStatus::ok, std::nullopt, {}};
    NumberRead<exact::Typed> read = scanTyped(in);
    if (read.status != ReadStatus::ok) return {read.status, std::nullopt, std::move(read.text)};
    return {ReadStatus::ok, std::move(read.value), std::move(read.text)};
}

// An answer read: given, skipped, or the input ended (or its room ran out).
template <class T>
using Asked = std::optional<std::optional<T>>;

const exact::Rational* valueOf(const exact::Typed& typed) noexcept {
    return &typed.value;
}
const exact::Rational* valueOf(const std::optional<exact::Typed>& typed) noexcept {
    return typed ? &typed->value : nullptr;
}

// The answers' numbers held to the room left once the matrix is: each
// entry is read only while there is room for it, and a number that cannot
// be had all the same ends the reading as well.
class AnswerRead {
public:
    AnswerRead(console::Prompter& prompter, const exact::Matrix& m, std::size_t memoryBound,
               exact::Wanted wanted) noexcept
        : prompter_(prompter),
          order_(m.order()),
          room_(memoryBound,
                wanted == exact::Wanted::inverse ? 2 * exact::matrixBytes(order_) : 0) {}

    // What prompter.ask gives, or nothing once the room is used up.
    template <class T>
    std::optional<T> operator()(const std::string& prompt, NumberRead<T> (*scan)(console::Input&)) {
        const auto noRoom = [&] {
            exhausted_ = true;
            reportNoMemory(prompter_, order_);
        };
        if (!room_.forNext()) {
            noRoom();
            return std::nullopt;
        }
        auto read = guarded([&] { return prompter_.ask(prompt, scan); }, noRoom);
        if (!read || !*read) return std::nullopt;
        if (const exact::Rational* q = valueOf(**read)) room_.took(*q);
        return std::move(*read);
    }

    [[nodiscard]] console::Prompter& prompter() noexcept { return prompter_; }
    [[nodiscard]] int order() const noexcept { return order_; }
    [[nodiscard]] bool exhausted() const noexcept { return exhausted_; }

private:
    console::Prompter& prompter_;
    int order_;
    EntryRoom room_;
    bool exhausted_ = false;
};

Asked<exact::Typed> askNumber(AnswerRead& read, const std::string& prompt) {
    if (!read.prompter().ask("", &scanLineEnd)) return std::nullopt;
    return read(prompt, &scanFirst);
}

// A matrix answer, row by row as the source matrix is read.
Asked<exact::TypedMatrix> askMatrix(AnswerRead& read, std::string_view name) {
    const int n = read.order();
    if (!read.prompter().ask("", &scanLineEnd)) return std::nullopt;
    read.prompter().lead("Your " + std::string{name} + " (" + std::to_string(n) +
                         (n == 1 ? " row" : " rows") + "; Enter alone to skip):\n");
    auto first = read(entryPrompt(1, 1), &scanFirst);
    if (!first) return std::nullopt;
    if (!*first) return std::optional<exact::TypedMatrix>{};
    exact::TypedMatrix answer{.order = n, .entries = {std::move(**first)}};
    for (int i = 1; i <= n; ++i) {
        for (int j = i == 1 ? 2 : 1; j <= n; ++j) {
            auto entry = read(entryPrompt(i, j), &scanTyped);
            if (!entry) return std::nullopt;
            answer.entries.push_back(std::move(*entry));
        }
    }
    return answer;
}

std::optional<exact::Answers> readAnswers(AnswerRead& read, exact::Wanted wanted) {
    exact::Answers answers;
    auto determinant = askNumber(read, "Your determinant (Enter alone to skip): ");
    if (!determinant) return std::nullopt;
    answers.determinant = std::move(*determinant);
    if (wanted == exact::Wanted::determinant) return answers;
    auto adjugate = askMatrix(read, "adjugate");
    if (!adjugate) return std::nullopt;
    answers.adjugate = std::move(*adjugate);
    auto inverse = askMatrix(read, "inverse");
    if (!inverse) return std::nullopt;
    answers.inverse = std::move(*inverse);
    return answers;
}

void write(const std::string& text) {
    if (text.empty()) return;
    std::fputs("\n", stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int checkedStatus(int status, const CheckTally& tally) noexcept {
    if (status != 0) return status;
    if (tally.anyWrong) return kWrongAnswerStatus;
    return tally.unchecked ? kNoMemoryStatus : 0;
}

AskedAnswers askAnswers(console::Prompter& prompter, const exact::Matrix& m, exact::Wanted wanted,
                        std::size_t memoryBound) {
    AnswerRead read{prompter, m, memoryBound, wanted};
    auto answers = readAnswers(read, wanted);
    return {.answers = std::move(answers), .ended = !answers && !read.exhausted()};
}

namespace {

// The working asked for, written out, and the cofactor record the check is
// judged against: the same record when the working is by cofactors; beside
// Sarrus's rule, its record too; after the row method, a cofactor record
// only up to the orders that keep cofactors, beyond them the row method's
// own results, so that nothing is computed twice.
struct Worked {
    exact::CofactorSteps cofactors;
    std::optional<exact::SarrusSteps> sarrus;
    present::checks::Context context;
};

Worked plain(exact::CofactorSteps cofactors, bool shown) {
    return {.cofactors = std::move(cofactors),
            .sarrus = std::nullopt,
            .context = {.cofactorsShown = shown, .sarrus = nullptr}};
}

// Beyond the orders that keep cofactors, a record of the results alone.
exact::CofactorSteps resultsOnly(int order, exact::Wanted wanted, exact::Solution result,
                                 exact::ExpansionLine line) {
    return {.order = order,
            .wanted = wanted,
            .detail = exact::CofactorSteps::Detail::none,
            .rowOne = {},
            .firstRow = {},
            .otherRows = {},
            .cofactors = std::nullopt,
            .result = std::move(result),
            .along = line,
            .adjugate = std::nullopt};
}

Worked workedFor(const exact::Matrix& m, exact::Wanted wanted, const std::optional<Working>& steps,
                 const exact::Options& engine) {
    using options::StepsMethod;
    const exact::ExpansionLine line = lineOf(steps ? steps->along : options::Along{});
    if (!steps) return plain(exact::cofactorSteps(m, wanted, engine, line), false);
    const std::size_t width = steps->width;
    if (steps->method == StepsMethod::rows) {
        exact::RowSteps rows = exact::rowSteps(m, wanted, engine);
        write(present::rowStepsText(rows, width));
        if (m.order() <= exact::kCofactorStepsOrder)
            return plain(exact::cofactorSteps(m, wanted, engine, line), false);
        return plain(resultsOnly(m.order(), wanted, std::move(rows.result), line), false);
    }
    if (steps->method == StepsMethod::sarrus && m.order() == 3) {
        exact::SarrusSteps sarrus = exact::sarrusSteps(m);
        write(present::sarrusStepsText(sarrus, width));
        const bool inverse = wanted == exact::Wanted::inverse;
        Worked out = plain(exact::cofactorSteps(m, wanted, engine), inverse);
        if (inverse) write(present::cofactorInverseText(out.cofactors, width));
        out.sarrus = std::move(sarrus);
        return out;
    }
    if (steps->method == StepsMethod::sarrus) write(present::sarrusElsewhereText(m.order(), width));
    Worked out = plain(exact::cofactorSteps(m, wanted, engine, line), true);
    write(present::cofactorStepsText(out.cofactors, width));
    return out;
}

}  // namespace

std::optional<exact::CofactorSteps> showCheck(console::Prompter& prompter, const exact::Matrix& m,
                                              exact::Wanted wanted, const exact::Answers& answers,
                                              const std::optional<Working>& steps,
                                              std::size_t memoryBound, std::size_t width,
                                              bool replayed, CheckTally& tally) {
    if (!prompter.flush()) return std::nullopt;  // a closed pipe ends it before the work
    auto worked = guarded(
        [&] {
            ProgressLine progress{prompter};
            return workedFor(m, wanted, steps, {.memoryBound = memoryBound, .progress = &progress});
        },
        [&] { reportNoMemory(prompter, m.order()); });
    if (!worked) return std::nullopt;
    present::checks::Context context = worked->context;
    context.sarrus = worked->sarrus ? &*worked->sarrus : nullptr;
    // The verdict counts once its text is written: a check judged whose
    // text cannot be had is no verdict at all.
    const auto judged = guarded(
        [&] {
            const exact::Check check =
                exact::check(worked->cofactors, answers, context.sarrus, replayed);
            return std::pair{present::checkText(check, worked->cofactors, width, context),
                             check.anyWrong()};
        },
        [&] { reportNoMemory(prompter, m.order()); });
    if (!judged) return std::nullopt;
    write(judged->first);
    ++tally.verdicts;
    tally.anyWrong = tally.anyWrong || judged->second;
    return std::move(worked->cofactors);
}

MatrixChecked checkMatrix(console::Prompter& prompter, const exact::Matrix& m, exact::Wanted wanted,
                          std::size_t memoryBound, const std::optional<Working>& steps,
                          std::size_t width, bool rows, CheckTally& tally) {
    std::optional<exact::WrittenWork> work;
    const bool augmented = wanted == exact::Wanted::inverse;
    if (rows && !(work = askWork(prompter, m.order(), augmented)))
        return {.goOn = false, .worked = {}};
    const auto asked = askAnswers(prompter, m, wanted, memoryBound);
    if (asked.ended || !prompter.flush()) return {.goOn = false, .worked = {}};
    if (!asked.answers) return {};  // said already; no verdict, which the tally tells
    if (work) showReplay(m, *work, *asked.answers, width, tally.anyWrong);
    // Read again now that the answers are held too.
    return {.goOn = true,
            .worked = showCheck(prompter, m, wanted, *asked.answers, steps, sys::memoryBound(),
                                width, work.has_value(), tally)};
}

}  // namespace dialogue
