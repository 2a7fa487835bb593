// Gaussian and Gauss-Jordan elimination on residues modulo a prime.
#include "exact/modular_elimination.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace exact::modular {
namespace {

// The first row from row k down with a non-zero entry in column k, brought
// into row k; n when there is none.
std::size_t pivotInto(std::vector<Word>& a, std::size_t n, std::size_t k) {
    for (std::size_t i = k; i < n; ++i) {
        if (a[i * n + k] == 0) continue;
        if (i != k) {
            std::swap_ranges(a.begin() + static_cast<std::ptrdiff_t>(i * n),
                             a.begin() + static_cast<std::ptrdiff_t>(i * n + n),
                             a.begin() + static_cast<std::ptrdiff_t>(k * n));
        }
        return i;
    }
    return n;
}

// Row -= factor·pivotRow over columns from..n-1, all plain residues.
void subtractRow(const Field& f, Word* row, const Word* pivotRow, Word factor, std::size_t from,
                 std::size_t n) noexcept {
    const Field::Prepared prepared = f.prepare(factor);
    for (std::size_t j = from; j < n; ++j)
        row[j] = f.subtract(row[j], f.multiply(prepared, pivotRow[j]));
}

// The product of the pivots as elimination finds them, with the sign of
// the row swaps: the determinant modulo p.
class PivotProduct {
public:
    explicit PivotProduct(const Field& f) noexcept : f_(f) {}
    void take(Word pivot, bool swapped) noexcept {
        value_ = f_.multiply(value_, f_.in(pivot));
        negated_ = negated_ != swapped;
    }
    [[nodiscard]] Word value() const noexcept { return negated_ ? f_.subtract(0, value_) : value_; }

private:
    const Field& f_;
    Word value_ = 1;
    bool negated_ = false;
};

}  // namespace

// Crout's order: step k first finishes column k from the diagonal down and
// row k right of it, each entry its own sum of products with the earlier
// columns of L and rows of U (Field::dot), so that every entry is reduced
// once rather than after each step. U is kept by columns as well, so that
// both of a sum's rows lie in consecutive words.
Word determinantModulo(const Field& f, std::vector<Word>& a, std::size_t n,
                       std::vector<std::size_t>* swappedWith) {
    PivotProduct det{f};
    if (swappedWith != nullptr) swappedWith->resize(n);
    std::vector<Word> uByColumns(n * n);
    for (std::size_t k = 0; k < n; ++k) {
        const Word* uColumnK = &uByColumns[k * n];
        for (std::size_t i = k; i < n; ++i)
            a[i * n + k] = f.subtract(a[i * n + k], f.dot(&a[i * n], uColumnK, k));
        const std::size_t r = pivotInto(a, n, k);
        if (r == n) return 0;
        if (swappedWith != nullptr) (*swappedWith)[k] = r;
        Word* rowK = &a[k * n];
        det.take(rowK[k], r != k);
        uByColumns[k * n + k] = rowK[k];
        for (std::size_t j = k + 1; j < n; ++j) {
            rowK[j] = f.subtract(rowK[j], f.dot(rowK, &uByColumns[j * n], k));
            uByColumns[j * n + k] = rowK[j];
        }
        const Field::Prepared inverse = f.prepare(f.out(f.inverse(f.in(rowK[k]))));
        for (std::size_t i = k + 1; i < n; ++i) a[i * n + k] = f.multiply(inverse, a[i * n + k]);
    }
    return det.value();
}

namespace {

void swapColumns(std::vector<Word>& a, std::size_t n, std::size_t c, std::size_t d) noexcept {
    for (std::size_t i = 0; i < n; ++i) std::swap(a[i * n + c], a[i * n + d]);
}

// Column k of the inverse replaces column k of the matrix as row k, scaled
// to its pivot 1, is cleared from every other row (the pivot's place
// standing for the identity's column).
void clearColumn(const Field& f, std::vector<Word>& a, std::size_t n, std::size_t k) noexcept {
    Word* pivotRow = &a[k * n];
    const Field::Prepared inverse = f.prepare(f.out(f.inverse(f.in(pivotRow[k]))));
    pivotRow[k] = 1;
    for (std::size_t j = 0; j < n; ++j) pivotRow[j] = f.multiply(inverse, pivotRow[j]);
    for (std::size_t i = 0; i < n; ++i) {
        Word* row = &a[i * n];
        if (i == k || row[k] == 0) continue;
        const Word factor = row[k];
        row[k] = 0;
        subtractRow(f, row, pivotRow, factor, 0, n);
    }
}

}  // namespace

Word adjugateModulo(const Field& f, std::vector<Word>& a, std::size_t n) {
    PivotProduct det{f};
    std::vector<std::size_t> swappedWith(n);
    for (std::size_t k = 0; k < n; ++k) {
        swappedWith[k] = pivotInto(a, n, k);
        if (swappedWith[k] == n) return 0;
        det.take(a[k * n + k], swappedWith[k] != k);
        clearColumn(f, a, n, k);
    }
    for (std::size_t k = n; k-- > 0;) {
        if (swappedWith[k] != k) swapColumns(a, n, k, swappedWith[k]);
    }
    const Word scale = f.in(det.value());
    for (Word& x : a) x = f.multiply(x, scale);
    return det.value();
}

}  // namespace exact::modular
