// Reading one row or column operation of a person's working ("R2 <- R2 - 3R1", "R1 <-> R2",
// "swap R1 R2", "R2 <- (1/2)R2") into the record the replay applies, or saying why not.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/input.hpp"
#include "console/number_read.hpp"
#include "exact/line_operation.hpp"

namespace console {

// What a line may name: lines 1..order, and columns only where the
// operations act on a square matrix alone (not on [A | I]).
struct OperationRules {
    int order;
    bool columnsAllowed;
};

// An operation, or the refusal to say: the reason, the line quoted as the
// exact read quotes words, and on a line of its own what was expected.
struct OperationRead {
    std::optional<exact::LineOperation> operation;
    std::string refusal;
};

// The forms read, case aside, blanks anywhere between words:
//   Ri <- a*Ri + b*Rk   with <-, U+2190 or = as the arrow, terms in any
//                       order and either sign ("R3 <- 2R3 - R1")
//   Ri -> a*Ri + b*Rk   and  a*Ri + b*Rk -> Ri   (also U+2192): the side
//                       that is a lone line is the one replaced
//   Ri <-> Rk, Ri U+2194 Rk, swap Ri Rk (or "swap Ri, Rk")
//   Ri <- Ri/c, Ri <- (p/q)Ri, Ri <- -Ri: a scaling
// A coefficient is a number the exact read takes ("3", "0.5", "1e-3"),
// optionally over another ("1/2 R2", "(1/2)R2", "R2/2"), written before its
// line with or without "*" or after it with "*" or "/". Like lines are
// added up. C in place of R names columns.
[[nodiscard]] OperationRead readOperation(std::string_view line, const OperationRules& rules);

// The longest line taken as an operation; a longer one is refused whole.
inline constexpr std::size_t kOperationLineLimit = 4096;

// Skips blanks, then takes the rest of the line, without its break, which
// is consumed. An empty line gives "" and leaves its break in the input,
// as an answer skipped does, for the next read to drop. At most
// kOperationLineLimit + 1 bytes are kept; the rest of a longer line is
// dropped. Statuses: ok, ended (nothing before the end of the input).
[[nodiscard]] NumberRead<std::string> scanOperationLine(Input& in);

}  // namespace console
