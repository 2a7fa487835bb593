// The determinant through the table of all sub-determinants of the last rows.
#include "matrix/determinant.hpp"

#include "matrix/minor_tables.hpp"

namespace mat {

float determinant(const Matrix& m, int n, const Options& options) {
    if (n < 1) return +0.0f;
    if (n == 1) return m(1, 1);
    const tables::Finish finish{options.progress};
    return MinorTables<>{m, n, MinorTables<>::Use::determinant, options}.determinant();
}

}  // namespace mat
