// The plans that fill the sub-determinant tables of a matrix and of its minors.
#include "matrix/minor_tables.hpp"

namespace mat {

using expansion::Mask;

template class MinorTables<addTerm>;

namespace tables {

void fillSingles(float* table, const Matrix& m, int row, int n) noexcept {
    for (int c = 0; c < n; ++c) table[Mask{1} << c] = m(row, c + 1);
}

expansion::Plan wholePlan(const Matrix& m, int n, float* whole) noexcept {
    expansion::Plan plan{.n = n, .first = 2, .last = n};
    for (int size = 2; size <= n; ++size) {
        plan.row[size] = &m(n - size + 1, 1);
        plan.below[size] = whole;
    }
    return plan;
}

expansion::Plan cutPlan(const Matrix& m, int n, int i, const float* whole, float* cut) noexcept {
    // Sizes from n-i+1 up reach past row i: their first row is row n-size.
    const int reaching = n - i + 1;
    if (reaching == 1) fillSingles(cut, m, n - 1, n);
    expansion::Plan plan{.n = n, .first = reaching < 2 ? 2 : reaching, .last = n - 1};
    for (int size = plan.first; size <= plan.last; ++size) {
        plan.row[size] = &m(n - size, 1);
        plan.below[size] = size - 1 >= reaching ? cut : whole;
    }
    return plan;
}

}  // namespace tables
}  // namespace mat
