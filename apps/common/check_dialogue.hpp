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

// The status of a run that checked answers: `status` as the dialogue gave
// it, or kWrongAnswerStatus when it ended as usual but an answer was wrong.
[[nodiscard]] int checkedStatus(int status, bool anyWrong) noexcept;

// Asks the answers for the results `wanted` gives, in the order they are
// printed: the determinant, then the adjugate and the inverse of an order-n
// matrix, each entry one word as the exact read takes it. An empty line
// where an answer starts skips it. Nothing when the input ended or the
// output failed, which has been said: nothing half-read is judged.
[[nodiscard]] std::optional<exact::Answers> askAnswers(console::Prompter& prompter, int n,
                                                       exact::Wanted wanted);

// Works m out by cofactors (along the line `steps` names), writes the whole
// working first when `steps` asks for it, then the check of the answers, and returns the working,
// whose results the dialogue prints next. `anyWrong` is set when an answer
// is wrong. Nothing, after a message, when the working memory cannot be had.
[[nodiscard]] std::optional<exact::CofactorSteps> showCheck(
    console::Prompter& prompter, const exact::Matrix& m, exact::Wanted wanted,
    const exact::Answers& answers, const std::optional<Working>& steps, std::size_t memoryBound,
    std::size_t width, bool replayed, bool& anyWrong);

}  // namespace dialogue
