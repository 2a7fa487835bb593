// --check with --eigen: asking the person's characteristic polynomial, eigenvalues and
// eigenvectors after the echo, and writing their check after the results.
#pragma once

#include <cstddef>

#include "apps/common/check_dialogue.hpp"
#include "console/prompter.hpp"
#include "exact/matrix.hpp"

namespace dialogue {

// Asks, one line each, the characteristic polynomial and the eigenvalues,
// works the eigen record of m out, asks the eigenvectors of each rational
// eigenvalue (a vector a line, Enter alone when done), then writes
// A - λI, the working when `steps`, the results, and the check of what was
// given; an empty line where an answer starts skips it. False when the
// input ended or the output failed, which has been said. The tally counts
// the verdict once it is written.
[[nodiscard]] bool checkEigenAnswers(console::Prompter& prompter, const exact::Matrix& m,
                                     std::size_t memoryBound, bool steps, CheckTally& tally);

}  // namespace dialogue
