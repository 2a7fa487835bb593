// The cofactors the working writes out for the determinant and after it, with the zero terms
// skipped.
#include "present/cofactor_walk.hpp"

#include <algorithm>
#include <utility>

namespace present {

bool isZeroTerm(const exact::CofactorSteps& steps, std::size_t k) {
    // Order 1 is excluded, so a lone entry 0 does not count as a skipped term. A k past the end of
    // rowOne gives false and is never used as an index.
    return steps.order > 1 && k < steps.rowOne.size() && exact::isZero(steps.rowOne[k]);
}

bool hasZeroTerm(const exact::CofactorSteps& steps) {
    for (std::size_t k = 0; k < steps.firstRow.size(); ++k)
        if (isZeroTerm(steps, k)) return true;
    return false;
}

// The pointers lead into steps.firstRow, so the list is usable only while steps lives and that
// vector is unchanged.
std::vector<const exact::Cofactor*> expansionCofactors(const exact::CofactorSteps& steps) {
    std::vector<const exact::Cofactor*> worked;
    for (std::size_t k = 0; k < steps.firstRow.size(); ++k)
        if (!isZeroTerm(steps, k)) worked.push_back(&steps.firstRow[k]);
    return worked;
}

std::vector<const exact::Cofactor*> otherCofactors(const exact::CofactorSteps& steps) {
    std::vector<const exact::Cofactor*> others;
    for (std::size_t k = 0; k < steps.firstRow.size(); ++k)
        if (isZeroTerm(steps, k)) others.push_back(&steps.firstRow[k]);
    for (const exact::Cofactor& c : steps.otherRows) others.push_back(&c);
    // The skipped cofactors were pushed first, whatever their row. Along row 3 with a 0 at (3,1),
    // C(3,1) heads the list until the sort moves it behind rows 1 and 2.
    std::stable_sort(others.begin(), others.end(),
                     [](const exact::Cofactor* a, const exact::Cofactor* b) {
                         return std::pair{a->row, a->column} < std::pair{b->row, b->column};
                     });
    return others;
}

bool othersAreLaterRows(const exact::CofactorSteps& steps) {
    return steps.along.kind == exact::ExpansionLine::Kind::row && steps.along.index == 1 &&
           !hasZeroTerm(steps);
}

}  // namespace present
