// The replay of a person's row operations as text: each step as they wrote it, its verdict,
// the right arithmetic at each wrong place, the determinant's bookkeeping, and what it ends on.
#pragma once

#include <cstddef>
#include <string>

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

// The whole replay, its lines at most `width` columns where words allow (0:
// no limit): each step's verdict ("Step 3, R3 <- R3 - 3*R2: (3,3) yours -3,
// right 1 - 3*2 = -5"), the matrix where the person wrote none, the
// bookkeeping, then the determinant the operations give when the matrix is
// triangular and, on [A | I], the inverse once the left half is I, each
// held against the person's `answers`.
[[nodiscard]] std::string replayText(const exact::Replay& r, const exact::Answers& answers,
                                     std::size_t width);

}  // namespace present
