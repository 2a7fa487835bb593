// Signed minors, transpose and division: the inverse by adjugate.
#include "matrix/inverse.hpp"

#include <utility>

#include "matrix/expansion.hpp"
#include "matrix/running_sum.hpp"
#include "present/print_matrix.hpp"

namespace mat {

bool fractionMode = false;

float power(float x, int k) noexcept {
    float result = 1.0f;
    for (int i = 0; i < k; ++i) result = x * result;
    return result;
}

namespace {

using expansion::Mask;

// Every minor of an order-n matrix (n >= 2) from two tables. The expansion of
// the minor without row i along its first row asks for the last s rows of
// the matrix without row i: while row i is above them these are the last s
// rows of the whole matrix, whose table also gives the determinant; below
// that the rows shift past row i, and a second table, refilled for each i,
// holds the sub-determinants that differ.
class MinorTables {
  public:
    MinorTables(const Matrix& m, int n) : m_(m), n_(n), whole_(expansion::allocTable(n)) {
        expansion::fillTable<addTerm>(whole_.get(), m, n);
    }

    [[nodiscard]] float determinant() const noexcept { return whole_[full()]; }

    // The minors without row i, indexed by their column set; valid until the next call.
    [[nodiscard]] const float* withoutRow(int i) {
        if (i == 1) return whole_.get();
        if (!cut_) cut_ = expansion::allocTable(n_);
        // Sizes that reach past row i: their first row lies above it.
        for (int size = n_ - i + 1; size <= n_ - 1; ++size) fillWithoutRow(i, size);
        return cut_.get();
    }

    [[nodiscard]] Mask full() const noexcept { return (Mask{1} << n_) - 1; }

  private:
    void fillWithoutRow(int i, int size) noexcept {
        const int firstRow = n_ - size;
        if (size == 1) {
            for (int c = 0; c < n_; ++c) cut_[Mask{1} << c] = (&m_(firstRow, 1))[c];
            return;
        }
        const float* below = size - 1 >= n_ - i + 1 ? cut_.get() : whole_.get();
        expansion::fillLayer<addTerm>(cut_.get(), below, &m_(firstRow, 1), n_, size);
    }

    const Matrix& m_;
    int n_;
    std::unique_ptr<float[]> whole_;
    std::unique_ptr<float[]> cut_;
};

// Entry [i][j] is (-1)^(i+j) times the determinant of m without row i and column j.
void fillSignedMinors(Matrix& r, MinorTables& tables, int n) {
    for (int i = 1; i <= n; ++i) {
        const float* minors = tables.withoutRow(i);
        for (int j = 1; j <= n; ++j) {
            r(i, j) = power(-1.0f, i + j) * minors[tables.full() ^ (Mask{1} << (j - 1))];
        }
    }
}

void transpose(Matrix& r, int n) noexcept {
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) std::swap(r(i, j), r(j, i));
    }
}

// The adjugate, or nothing for a zero determinant d (set in any case).
std::optional<Matrix> adjugate(const Matrix& m, int n, float& d) {
    if (n < 2) {
        d = n == 1 ? m(1, 1) : +0.0f;
        if (d == 0.0f) return std::nullopt;
        Matrix r = allocMatrix(1);
        r(1, 1) = 1.0f;  // the minor of the single entry is empty
        return r;
    }
    MinorTables tables{m, n};
    d = tables.determinant();
    if (d == 0.0f) return std::nullopt;
    Matrix r = allocMatrix(n);
    fillSignedMinors(r, tables, n);
    transpose(r, n);
    return r;
}

}  // namespace

std::optional<Matrix> inverse(const Matrix& m, int n, std::FILE* out) {
    float d = 0.0f;
    std::optional<Matrix> r = adjugate(m, n, d);
    if (!r) {
        std::fputs("\nDeterm of the source matrix is zero.\n", out);
        return std::nullopt;
    }
    if (!fractionMode) {
        std::fputs("\nDeterm*(Matrix ^ -1):\n", out);
        present::printMatrix(*r, n, false, out);
    }
    // A float quotient is correctly rounded, which is what a quotient formed
    // in the extended format and then stored as a float gives as well.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) (*r)(i, j) = (*r)(i, j) / d;
    }
    std::fputs("\nMatrix ^ -1:\n", out);
    return r;
}

}  // namespace mat
