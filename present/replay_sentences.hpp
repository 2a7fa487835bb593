// What the replay of a person's row operations says, the same in every format: each operation,
// its verdict with the right arithmetic, the determinant's bookkeeping, and how the work ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exact/check.hpp"
#include "exact/line_operation.hpp"
#include "exact/replay.hpp"

namespace present {

// "R1 <-> R2", "R2 <- (1/2)*R2", "R2 <- -R2", "R3 <- R3 - 3*R2", "R3 <- 2*R3 - R1"; C for columns.
[[nodiscard]] std::string operationText(const exact::LineOperation& op);

// "det unchanged: a multiple of R1 added to R3.", "det changes sign: R1 and R2 exchanged."
[[nodiscard]] std::string bookkeepingText(const exact::LineOperation& op);

// How the right value of a wrong place is made: "1 - 3*2 = -5", "5, from R1",
// "3, unchanged by this step".
[[nodiscard]] std::string arithmeticText(const exact::LineOperation& op,
                                         const exact::WrongEntry& w);

// "(3,3) yours -3, right 1 - 3*2 = -5": one wrong place.
[[nodiscard]] std::string wrongPlaceText(const exact::LineOperation& op,
                                         const exact::WrongEntry& w);

// "Step 3, R3 <- R3 - 3*R2: ", with "from your matrix" before the colon
// when a wrong step was judged on the person's own matrix after a slip.
[[nodiscard]] std::string stepHead(const exact::Replay& r, std::size_t index);

// The step in one sentence: the head, then each wrong place ("...; ..."),
// or "right.", "right from your matrix.", or "your matrix skipped; it is"
// before the replay's own matrix.
[[nodiscard]] std::string stepSentence(const exact::Replay& r, std::size_t index);

// What the work ends on: the determinant the operations give (or why none
// can be read) held against the person's and, on [A | I], the inverse.
[[nodiscard]] std::vector<std::string> endSentences(const exact::Replay& r,
                                                    const exact::Answers& answers);

}  // namespace present
