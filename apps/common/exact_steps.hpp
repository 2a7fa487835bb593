// The working shown by --steps: worked out by the exact engine, written between the echo and the
// results.
#pragma once

#include <cstddef>
#include <optional>

#include "apps/common/exact_dialogue.hpp"
#include "apps/common/options.hpp"
#include "console/prompter.hpp"
#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace dialogue {

// How the working is shown: the method, the line the cofactor expansion
// follows (row 1 unless --along names another) and the widest line (0: no
// limit).
struct Working {
    options::StepsMethod method = options::StepsMethod::cofactors;
    options::Along along;
    std::size_t width = 0;
};

// The working the options ask for, laid out to `width`; nothing without --steps.
[[nodiscard]] std::optional<Working> workingOf(const options::Options& chosen, std::size_t width);

// The line --along names as the exact engine takes it.
[[nodiscard]] exact::ExpansionLine lineOf(options::Along along);

// The least order the working takes: the index of the line --along names.
[[nodiscard]] OrderFloor orderFloorOf(const options::Options& chosen);

// Works out the determinant of m as `working` says, writes the steps, and
// returns the determinant they reach; nothing, after a message, when the
// working memory cannot be had or standard output cannot be written
// (flushed first, as before every long computation). Orders beyond the
// steps' limits are computed by the engine, held to memoryBound and watched
// by the progress line like the exact mode.
[[nodiscard]] std::optional<exact::Rational> showDeterminantSteps(console::Prompter& prompter,
                                                                  const exact::Matrix& m,
                                                                  const Working& working,
                                                                  std::size_t memoryBound);

// Works out the determinant, the adjugate and the inverse of m as `working`
// says, writes the steps, and returns the results they reach; the engine
// under `engine`, the same memory bound and progress line as without steps.
// Throws std::bad_alloc when the working memory cannot be had.
[[nodiscard]] exact::Solution showInverseSteps(const exact::Matrix& m, const Working& working,
                                               const exact::Options& engine);

}  // namespace dialogue
