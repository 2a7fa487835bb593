// Signed minors, transpose and division: the inverse by adjugate.
#include "matrix/inverse.hpp"

#include <bit>
#include <cmath>
#include <utility>

#include "matrix/minor_tables.hpp"
#include "matrix/running_sum.hpp"

namespace mat {

float power(float x, int k) noexcept {
    float result = 1.0f;
    for (int i = 0; i < k; ++i) result = x * result;
    return result;
}

namespace {

// Entry [i][j] is (-1)^(i+j) times the determinant of m without row i and column j.
void fillSignedMinors(Matrix& r, MinorTables<>& tables, int n) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) r(i, j) = power(-1.0f, i + j) * tables.minor(i, j);
    }
}

// a / b as the inverse stores it. A float quotient is correctly rounded, which
// is what a quotient formed in the extended format and then stored as a float
// gives as well. An invalid division (inf / inf) gives the x87's default NaN,
// which is negative, on every processor, so the cell prints alike everywhere.
float quotient(float a, float b) noexcept {
    const float q = a / b;
    if (std::isnan(q) && !std::isnan(a) && !std::isnan(b)) {
        return std::bit_cast<float>(rounding::kInvalidNanBits);
    }
    return q;
}

void transpose(Matrix& r, int n) noexcept {
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) std::swap(r(i, j), r(j, i));
    }
}

// The adjugate, or nothing for a zero determinant d (set in any case).
std::optional<Matrix> adjugate(const Matrix& m, int n, float& d, const Options& options) {
    if (n < 2) {
        d = n == 1 ? m(1, 1) : +0.0f;
        if (d == 0.0f) return std::nullopt;
        Matrix r = allocMatrix(1);
        r(1, 1) = 1.0f;  // the minor of the single entry is empty
        return r;
    }
    const tables::Finish finish{options.progress};
    MinorTables<> tables{m, n, MinorTables<>::Use::minors, options};
    d = tables.determinant();
    if (d == 0.0f) return std::nullopt;
    Matrix r = allocMatrix(n);
    fillSignedMinors(r, tables, n);
    transpose(r, n);
    return r;
}

}  // namespace

Solution solve(const Matrix& m, int n, const Options& options) {
    float d = 0.0f;
    std::optional<Matrix> adj = adjugate(m, n, d, options);
    if (!adj) return {d, std::nullopt};
    Matrix inv = allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) inv(i, j) = quotient((*adj)(i, j), d);
    }
    return {d, Inverse{d, std::move(*adj), std::move(inv)}};
}

std::optional<Inverse> inverse(const Matrix& m, int n, const Options& options) {
    return solve(m, n, options).inverse;
}

}  // namespace mat
