// Which cofactors the working by cofactors writes out, and where: decided once for every format.
//
// A course expands along the line with the most zeros because a term whose
// entry is 0 is 0 whatever its cofactor: that term is written 0*C(i,j) and
// its cofactor is not worked out for the determinant. When the inverse is
// wanted every cofactor is still needed, so those skipped go with the other
// cofactors after the determinant. The text and the write-ups both lay the
// working out from these lists, so they cannot disagree on what is skipped.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "exact/steps.hpp"

namespace present {

// Whether term k (from 0) of the expansion has the entry 0.
[[nodiscard]] bool isZeroTerm(const exact::CofactorSteps& steps, std::size_t k);
[[nodiscard]] bool hasZeroTerm(const exact::CofactorSteps& steps);

// The cofactors worked out for the determinant: those of the expanded line
// whose entry is not 0, in the line's order.
[[nodiscard]] std::vector<const exact::Cofactor*> expansionCofactors(
    const exact::CofactorSteps& steps);

// The cofactors worked out after the determinant, for the inverse: every
// one not on the expanded line and those skipped on it, row by row.
[[nodiscard]] std::vector<const exact::Cofactor*> otherCofactors(const exact::CofactorSteps& steps);

// Whether the other cofactors are exactly rows 2 to n: the expansion was
// along row 1 and skipped none of its cofactors.
[[nodiscard]] bool othersAreLaterRows(const exact::CofactorSteps& steps);

// Said once, before the expansion, when it has a term whose entry is 0.
inline constexpr std::string_view kZeroTermsSentence =
    "A term whose entry is 0 is 0 whatever its cofactor, so that cofactor is not worked out "
    "for the determinant.";

}  // namespace present
