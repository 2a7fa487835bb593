// Signed minors, transpose and division: the inverse by adjugate.
#include "inverse.hpp"

#include <utility>

#include "determinant.hpp"
#include "present/print_matrix.hpp"

namespace mat {

bool fractionMode = false;

float power(float x, int k) noexcept {
    float result = 1.0f;
    for (int i = 0; i < k; ++i) result = x * result;
    return result;
}

namespace {

// The matrix of signed minors: entry [i][j] is (-1)^(i+j) times the
// determinant of m without row i and column j. The minor of the single entry
// of an order-1 matrix is empty and its signed minor is 1.
Matrix signedMinors(const Matrix& m, int n) {
    Matrix r = allocMatrix(n);
    if (n == 1) {
        r(1, 1) = 1.0f;
        return r;
    }
    Matrix scratch = allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            copyMatrix(scratch, m, n);
            cutMinor(scratch, n, i, j);
            r(i, j) = power(-1.0f, i + j) * determinant(scratch, n - 1);
        }
    }
    return r;
}

void transpose(Matrix& r, int n) noexcept {
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) std::swap(r(i, j), r(j, i));
    }
}

}  // namespace

std::optional<Matrix> inverse(const Matrix& m, int n, std::FILE* out) {
    const float d = determinant(m, n);
    if (d == 0.0f) {
        std::fputs("\nDeterm of the source matrix is zero.\n", out);
        return std::nullopt;
    }
    Matrix r = signedMinors(m, n);
    transpose(r, n);
    if (!fractionMode) {
        std::fputs("\nDeterm*(Matrix ^ -1):\n", out);
        present::printMatrix(r, n, false, out);
    }
    // A float quotient is correctly rounded, which is what a quotient formed
    // in the extended format and then stored as a float gives as well.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) r(i, j) = r(i, j) / d;
    }
    std::fputs("\nMatrix ^ -1:\n", out);
    return r;
}

}  // namespace mat
