// The replay of a person's row operations as text: each step as they wrote it, its verdict,
// the right arithmetic at each wrong place, the determinant's bookkeeping, and what it ends on.
#pragma once

#include <cstddef>
#include <string>

#include "exact/check.hpp"
#include "exact/replay.hpp"
#include "present/replay_sentences.hpp"

namespace present {

// The whole replay, its lines at most `width` columns where words allow (0:
// no limit): each step's verdict, a wrong step's places one a line
// ("Step 3, R3 <- R3 - 3*R2: (3,3) yours -3, right 1 - 3*2 = -5"), the
// replay's matrix where the person wrote none, the bookkeeping, then how
// the work ends.
[[nodiscard]] std::string replayText(const exact::Replay& r, const exact::Answers& answers,
                                     std::size_t width);

}  // namespace present
