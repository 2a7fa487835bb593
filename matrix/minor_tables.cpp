// Filling the sub-determinant tables of a matrix and of its minors.
#include "matrix/minor_tables.hpp"

#include "matrix/running_sum.hpp"

namespace mat {

using expansion::Mask;

namespace {

// Sets of one column: the entries of `row` themselves, bit for bit.
void fillSingles(float* table, const Matrix& m, int row, int n) noexcept {
    for (int c = 0; c < n; ++c) table[Mask{1} << c] = m(row, c + 1);
}

}  // namespace

MinorTables::MinorTables(const Matrix& m, int n, Use use)
    : m_(m), n_(n), whole_(expansion::allocTable(n, use == Use::minors ? 2 : 1)) {
    whole_[0] = +0.0f;  // read, never used, by the empty set riding along
    fillSingles(whole_.get(), m, n, n);
    expansion::Plan plan{.n = n, .first = 2, .last = n};
    for (int size = 2; size <= n; ++size) {
        plan.row[size] = &m(n - size + 1, 1);
        plan.below[size] = whole_.get();
    }
    plan.anyDefined = whole_.get();
    expansion::fill<addTerm>(whole_.get(), plan);
}

const float* MinorTables::withoutRow(int i) {
    if (i == 1) return whole_.get();
    if (!cut_) cut_ = expansion::allocTable(n_);
    // Sizes from n-i+1 up reach past row i: their first row is row n-size.
    const int reaching = n_ - i + 1;
    if (reaching == 1) fillSingles(cut_.get(), m_, n_ - 1, n_);
    expansion::Plan plan{.n = n_, .first = reaching < 2 ? 2 : reaching, .last = n_ - 1};
    for (int size = plan.first; size <= plan.last; ++size) {
        plan.row[size] = &m_(n_ - size, 1);
        plan.below[size] = size - 1 >= reaching ? cut_.get() : whole_.get();
    }
    plan.anyDefined = whole_.get();
    expansion::fill<addTerm>(cut_.get(), plan);
    return cut_.get();
}

}  // namespace mat
