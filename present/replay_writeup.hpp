// The replay of a person's row operations in a write-up: each operation beside the matrix after
// it, the wrong entries boxed, with the sentences the text says.
#pragma once

#include "exact/check.hpp"
#include "exact/replay.hpp"
#include "present/writeup.hpp"

namespace present {

// A part of its own: for each step its sentence (the verdict and the right
// arithmetic), the operation and the person's matrix with each wrong entry
// in a box (amsmath's \boxed), or the replay's matrix where they wrote
// none, and the bookkeeping; then how the work ends.
void writeReplay(Writeup& doc, const exact::Replay& r, const exact::Answers& answers);

// The operation in mathematics: "R_3 \to R_3 - 3R_2", "R_1 \leftrightarrow R_2",
// "C_2 \to \frac{1}{2}C_2".
[[nodiscard]] std::string operationMath(const exact::LineOperation& op);

}  // namespace present
