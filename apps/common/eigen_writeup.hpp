// The write-ups of --eigen with --format=latex or --format=markdown: each matrix becomes a section
// of the document on standard output, A - λI to the eigenvectors, with the prompts kept apart.
#pragma once

#include <string_view>

#include "apps/common/options.hpp"

namespace dialogue {

// A program's whole run with --eigen as a write-up in the format the
// options name, the working and the row reductions with --steps:
// dialogue::run with the prompts kept apart, as runWriteup does for numbers.
[[nodiscard]] int runEigenWriteup(std::string_view program, const options::Options& chosen);

}  // namespace dialogue
