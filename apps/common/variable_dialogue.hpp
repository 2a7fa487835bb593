// The answers for a matrix typed with a variable, for both programs: the determinant as a
// polynomial and, for kavrel, the adjugate and the inverse; with --steps the cofactor working.
#pragma once

#include <cstddef>
#include <optional>

#include "apps/common/exact_dialogue.hpp"
#include "apps/common/exact_steps.hpp"
#include "console/prompter.hpp"
#include "exact/steps.hpp"

namespace dialogue {

// After the echo: the working when asked for, then the determinant's line
// and, when `wanted` is the inverse and the determinant is not zero, the
// adjugate and the inverse. Row operations would divide by polynomials:
// --steps=rows is refused with its reason, and the results follow without
// working. The message in place of what runs short of memory, after the
// determinant when only the adjugate does not fit.
void answerVariable(console::Prompter& prompter, const VariableMatrix& m, exact::Wanted wanted,
                    const std::optional<Working>& steps, std::size_t memoryBound);

}  // namespace dialogue
