// The determinant through the table of all sub-determinants of the last rows.
#include "matrix/determinant.hpp"

#include "matrix/expansion.hpp"
#include "matrix/running_sum.hpp"

namespace mat {

float determinant(const Matrix& m, int n) {
    if (n < 1) return +0.0f;
    if (n == 1) return m(1, 1);
    const auto table = expansion::allocTable(n);
    expansion::fillTable<addTerm>(table.get(), m, n);
    return table[(expansion::Mask{1} << n) - 1];
}

}  // namespace mat
