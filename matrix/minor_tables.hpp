// Tables of every sub-determinant that the expansion of a matrix and of its
// minors asks for.
#pragma once

#include <memory>

#include "matrix/expansion.hpp"
#include "matrix/matrix.hpp"
#include "matrix/running_sum.hpp"

namespace mat {

namespace tables {

// Sets of one column: the entries of `row` themselves, bit for bit.
void fillSingles(float* table, const Matrix& m, int row, int n) noexcept;

// What fills the table of the last rows of the whole matrix, for every size
// from 2 up; the sets of one column must be in the table already.
[[nodiscard]] expansion::Plan wholePlan(const Matrix& m, int n, float* whole) noexcept;

// What fills `cut` for the matrix without row i: the sizes whose rows reach
// past row i; the smaller sizes are read from `whole`. Fills the sets of one
// column of `cut` itself where they are needed.
[[nodiscard]] expansion::Plan cutPlan(const Matrix& m, int n, int i, const float* whole,
                                      float* cut) noexcept;

}  // namespace tables

// For an order-n matrix (n >= 2): the table of the last rows of the whole
// matrix, which also holds its determinant, and on request the table of the
// matrix without one row, from which its minors are read. The expansion of
// the minor without row i asks for the last s rows of the matrix without row
// i: while row i lies above them these are the whole matrix's, and only the
// sizes that reach past row i need a second table. Throws std::bad_alloc when
// a table cannot be had. The rounding step is a parameter so that the
// benchmarks can time each way of rounding.
template <expansion::AddTermFn step = addTerm>
class MinorTables {
public:
    enum class Use { determinant, minors };

    // For Use::minors the memory of both tables is checked up front, so that
    // an order too large is refused before any work is done.
    MinorTables(const Matrix& m, int n, Use use)
        : m_(m), n_(n), whole_(expansion::allocTable(n, use == Use::minors ? 2 : 1)) {
        tables::fillSingles(whole_.get(), m, n, n);
        expansion::fill<step>(whole_.get(), tables::wholePlan(m, n, whole_.get()));
    }

    // The table has 2^n entries, so its last index fits in a size_t.
    [[nodiscard]] float determinant() const noexcept {
        return whole_[static_cast<std::size_t>(full())];
    }

    // The determinants of the matrix without row i, indexed by the mask of
    // their columns; valid until the next call.
    [[nodiscard]] const float* withoutRow(int i) {
        if (i == 1) return whole_.get();
        if (!cut_) cut_ = expansion::allocTable(n_);
        expansion::fill<step>(cut_.get(), tables::cutPlan(m_, n_, i, whole_.get(), cut_.get()));
        return cut_.get();
    }

    [[nodiscard]] expansion::Mask full() const noexcept { return (expansion::Mask{1} << n_) - 1; }

private:
    const Matrix& m_;
    int n_;
    std::unique_ptr<float[]> whole_;
    std::unique_ptr<float[]> cut_;
};

extern template class MinorTables<addTerm>;

}  // namespace mat
