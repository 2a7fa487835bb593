// Cofactor expansion along the first row, each minor evaluated recursively.
#include "determinant.hpp"

#include "running_sum.hpp"

namespace mat {

float determinant(const Matrix& m, int n) {
    if (n < 1) return +0.0f;
    if (n == 1) return m(1, 1);
    Matrix scratch = allocMatrix(n);
    float sum = +0.0f;
    for (int i = 1; i <= n; ++i) {
        copyMatrix(scratch, m, n);
        cutMinor(scratch, n, 1, i);
        sum = addTerm(sum, determinant(scratch, n - 1), m(1, i), i % 2 == 0);
    }
    return sum;
}

}  // namespace mat
