// Reads that keep to one line of input: blanks within it skipped, and its end found.
#pragma once

#include "console/input.hpp"
#include "console/number_read.hpp"

namespace console {

// Skips blanks within a line; a line break is not one of them here.
void skipLineBlanks(Input& in);

// The rest of the line whose last number was read, when only blanks are
// left on it, up to and including its line break: so that an empty line
// typed after the prompt is told from the end of the line before it.
[[nodiscard]] NumberRead<bool> scanLineEnd(Input& in);

}  // namespace console
