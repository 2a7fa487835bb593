// The calculation of --eigen for both programs: the matrix read exactly and echoed, A - λI, the
// characteristic polynomial (with --steps its cofactor working), the eigenvalues and eigenvectors.
#pragma once

#include "apps/common/check_dialogue.hpp"
#include "apps/common/dialogue.hpp"
#include "apps/common/options.hpp"
#include "console/prompter.hpp"
#include "console/terminal.hpp"

namespace dialogue {

// One calculation, up to the answer of the closing question; the screen is
// the caller's (determ clears it first). With --check the person's answers
// are asked and checked, and the tally counts the verdicts.
[[nodiscard]] Next calculateEigen(console::Prompter& prompter, console::Terminal& terminal,
                                  const options::Options& chosen, CheckTally& tally);

}  // namespace dialogue
