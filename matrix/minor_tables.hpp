// Tables of every sub-determinant that the expansion of a matrix and of its
// minors asks for.
#pragma once

#include <memory>

#include "matrix/expansion.hpp"
#include "matrix/matrix.hpp"

namespace mat {

// For an order-n matrix (n >= 2): the table of the last rows of the whole
// matrix, which also holds its determinant, and on request the table of the
// matrix without one row, from which its minors are read. The expansion of
// the minor without row i asks for the last s rows of the matrix without row
// i: while row i lies above them these are the whole matrix's, and only the
// sizes that reach past row i need a second table. Throws std::bad_alloc when
// a table cannot be had.
class MinorTables {
public:
    enum class Use { determinant, minors };

    // For Use::minors the memory of both tables is checked up front, so that
    // an order too large is refused before any work is done.
    MinorTables(const Matrix& m, int n, Use use);

    [[nodiscard]] float determinant() const noexcept { return whole_[full()]; }

    // The determinants of the matrix without row i, indexed by the mask of
    // their columns; valid until the next call.
    [[nodiscard]] const float* withoutRow(int i);

    [[nodiscard]] expansion::Mask full() const noexcept { return (expansion::Mask{1} << n_) - 1; }

private:
    const Matrix& m_;
    int n_;
    std::unique_ptr<float[]> whole_;
    std::unique_ptr<float[]> cut_;
};

}  // namespace mat
