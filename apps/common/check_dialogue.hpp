// --check: asking the person's own answers after the echo, and writing the check of them before
// the results.
#pragma once

#include <cstddef>
#include <optional>

#include "apps/common/exact_steps.hpp"
#include "apps/common/options.hpp"
#include "console/prompter.hpp"
#include "exact/check.hpp"
#include "exact/steps.hpp"

namespace dialogue {

// The exit status when the dialogue ended as usual but an answer checked
// was wrong: apart from 0 (all right), 1 (input ended or output failed)
// and 2 (a command line that cannot be obeyed), so that a script can tell.
inline constexpr int kWrongAnswerStatus = 3;

// What the checks of a run came to.
struct CheckTally {
    int verdicts = 0;        // checks whose verdicts were written
    bool anyWrong = false;   // one of them said an answer was wrong
    bool unchecked = false;  // a calculation's answers were not judged, or not shown
};

// The status of a run that checked answers: `status` as the dialogue gave
// it; when it ended as usual, kWrongAnswerStatus when a verdict written
// said an answer was wrong, else kNoMemoryStatus when answers went
// unjudged or their verdict unwritten for want of memory. Never 0 for a
// check that was not made.
[[nodiscard]] int checkedStatus(int status, const CheckTally& tally) noexcept;

// The answers asked, or why not: the input ended or the output failed
// (ended), or, said already, their numbers would not fit in memory.
struct AskedAnswers {
    std::optional<exact::Answers> answers;
    bool ended = false;
};

// Asks the answers for the results `wanted` gives of m, in the order they
// are printed: the determinant, then the adjugate and the inverse, each
// entry one word as the exact read takes it, held to memoryBound as the
// matrix's entries are. An empty line where an answer starts skips it.
// Nothing half-read is judged.
[[nodiscard]] AskedAnswers askAnswers(console::Prompter& prompter, const exact::Matrix& m,
                                      exact::Wanted wanted, std::size_t memoryBound);

// Works m out by cofactors (along the line `steps` names), writes the whole
// working first when `steps` asks for it, then the check of the answers, and returns the working,
// whose results the dialogue prints next. The tally counts the verdict once
// it is written. Nothing, after a message, when the working memory or the
// verdict's text cannot be had.
[[nodiscard]] std::optional<exact::CofactorSteps> showCheck(
    console::Prompter& prompter, const exact::Matrix& m, exact::Wanted wanted,
    const exact::Answers& answers, const std::optional<Working>& steps, std::size_t memoryBound,
    std::size_t width, bool replayed, CheckTally& tally);

// What one matrix's check came to: whether the dialogue goes on (false
// when the input ended or the output failed), and the working whose
// results the program prints next, when the answers were judged.
struct MatrixChecked {
    bool goOn = true;
    std::optional<exact::CofactorSteps> worked;
};

// The whole check of one matrix m, as both programs make it: with `rows`,
// the person's row operations first (on [A | I] when the inverse is
// wanted); then their answers; then the replay of those operations, and the
// check of the answers.
[[nodiscard]] MatrixChecked checkMatrix(console::Prompter& prompter, const exact::Matrix& m,
                                        exact::Wanted wanted, std::size_t memoryBound,
                                        const std::optional<Working>& steps, std::size_t width,
                                        bool rows, CheckTally& tally);

}  // namespace dialogue
