// --check=rows: asking the person's row operations, each with the matrix they wrote after it,
// and writing the replay of them before the check of their answers.
#pragma once

#include <cstddef>
#include <optional>

#include "console/prompter.hpp"
#include "exact/check.hpp"
#include "exact/matrix.hpp"
#include "exact/replay.hpp"

namespace dialogue {

// Asks the operations one at a time after the echo of an order-n matrix,
// "Your row operation (Enter alone when done):", each followed by "Your
// matrix after it (n rows; Enter alone to skip):" with 2n entries a row on
// [A | I]; an empty line where an operation is asked ends them, and its
// break is left for the next question to drop, as an answer skipped leaves
// its own. A line that is no operation is refused with its reason and
// asked again. Columns are taken only off [A | I]. Nothing when the input
// ended or the output failed, which has been said.
[[nodiscard]] std::optional<exact::WrittenWork> askWork(console::Prompter& prompter, int n,
                                                        bool augmented);

// Replays the work on m, writes it (lines of at most `width` columns, 0: no
// limit) after an empty line, and sets `anyWrong` when a step is wrong or
// an answer is not what the operations give.
void showReplay(const exact::Matrix& m, const exact::WrittenWork& work,
                const exact::Answers& answers, std::size_t width, bool& anyWrong);

}  // namespace dialogue
