// The working shown by --steps: worked out by the exact engine, written between the echo and the
// results.
#pragma once

#include <cstddef>
#include <optional>

#include "apps/common/options.hpp"
#include "console/prompter.hpp"
#include "exact/matrix.hpp"

namespace dialogue {

// Works out the determinant of m by the method, writes the steps, and
// returns the determinant they reach; nothing, after a message, when the
// working memory cannot be had or standard output cannot be written
// (flushed first, as before every long computation). Orders beyond the
// steps' limits are computed by the engine, held to memoryBound and watched
// by the progress line like the exact mode.
[[nodiscard]] std::optional<exact::Rational> showDeterminantSteps(console::Prompter& prompter,
                                                                  const exact::Matrix& m,
                                                                  options::StepsMethod method,
                                                                  std::size_t memoryBound);

// Works out the determinant, the adjugate and the inverse of m by the
// method, writes the steps, and returns the results they reach; the engine
// under `engine`, the same memory bound and progress line as without steps.
// Throws std::bad_alloc when the working memory cannot be had.
[[nodiscard]] exact::Solution showInverseSteps(const exact::Matrix& m, options::StepsMethod method,
                                               const exact::Options& engine);

}  // namespace dialogue
