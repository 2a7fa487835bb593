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
// both of a sum's rows lie in consecutive words, and there in Montgomery's
// form, which spares each sum a product.
Word determinantModulo(const Field& f, std::vector<Word>& a, std::size_t n,
                       std::vector<std::size_t>* swappedWith) {
    PivotProduct det{f};
    if (swappedWith != nullptr) swappedWith->resize(n);
    std::vector<Word> uByColumns(n * n);
    for (std::size_t k = 0; k < n; ++k) {
        const Word* uColumnK = &uByColumns[k * n];
        for (std::size_t i = k; i < n; ++i)
            a[i * n + k] = f.subtract(a[i * n + k], f.dotMontgomery(&a[i * n], uColumnK, k));
        const std::size_t r = pivotInto(a, n, k);
        if (r == n) return 0;
        if (swappedWith != nullptr) (*swappedWith)[k] = r;
        Word* rowK = &a[k * n];
        det.take(rowK[k], r != k);
        for (std::size_t j = k + 1; j < n; ++j) {
            rowK[j] = f.subtract(rowK[j], f.dotMontgomery(rowK, &uByColumns[j * n], k));
            uByColumns[j * n + k] = f.in(rowK[j]);
        }
        // The last pivot has no column below it. Otherwise 1/pivot in
        // Montgomery's form: a Montgomery product with a plain residue is a
        // plain residue, and preparing the factor for Shoup's products would
        // take a division of a double word, dearer than the few products of
        // a short column (at order 20, a tenth of the determinant's time).
        if (k + 1 == n) break;
        const Word inverse = f.in(f.plainInverse(rowK[k]));
        for (std::size_t i = k + 1; i < n; ++i) a[i * n + k] = f.multiply(inverse, a[i * n + k]);
    }
    return det.value();
}

namespace {

void swapColumns(std::vector<Word>& a, std::size_t n, std::size_t c, std::size_t d) noexcept {
    for (std::size_t i = 0; i < n; ++i) std::swap(a[i * n + c], a[i * n + d]);
}

// L⁻¹ column by column ([j·n + i] holds row i of column j) from the unit
// lower triangle of lu: column j solves L·x = e_j from row j down.
std::vector<Word> lowerInverseByColumns(const Field& f, const std::vector<Word>& lu,
                                        std::size_t n) {
    std::vector<Word> x(n * n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        Word* column = &x[j * n];
        column[j] = 1;
        for (std::size_t i = j + 1; i < n; ++i)
            column[i] = f.subtract(0, f.dot(&lu[i * n + j], &column[j], i - j));
    }
    return x;
}

// U⁻¹ row by row from the upper triangle of lu: column j solves U·y = e_j
// from row j up, and is then laid out along the rows.
std::vector<Word> upperInverseByRows(const Field& f, const std::vector<Word>& lu, std::size_t n) {
    std::vector<Field::Prepared> inverses;
    inverses.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        inverses.push_back(f.prepare(f.plainInverse(lu[i * n + i])));
    std::vector<Word> column(n), y(n * n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        column[j] = inverses[j].factor;
        for (std::size_t i = j; i-- > 0;) {
            const Word sum = f.dot(&lu[i * n + i + 1], &column[i + 1], j - i);
            column[i] = f.multiply(inverses[i], f.subtract(0, sum));
        }
        for (std::size_t i = 0; i <= j; ++i) y[i * n + j] = column[i];
    }
    return y;
}

}  // namespace

// P·A = L·U by determinantModulo, then A⁻¹ = U⁻¹·L⁻¹·P, every entry of
// each factor and of the product one sum of products (Field::dot); P's
// row swaps come back as column swaps, in the reverse order.
Word adjugateModulo(const Field& f, std::vector<Word>& a, std::size_t n) {
    std::vector<std::size_t> swappedWith;
    const Word det = determinantModulo(f, a, n, &swappedWith);
    if (det == 0) return 0;
    const std::vector<Word> lower = lowerInverseByColumns(f, a, n);
    const std::vector<Word> upper = upperInverseByRows(f, a, n);
    const Field::Prepared scale = f.prepare(det);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t from = std::max(i, j);
            a[i * n + j] =
                f.multiply(scale, f.dot(&upper[i * n + from], &lower[j * n + from], n - from));
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        if (swappedWith[k] != k) swapColumns(a, n, k, swappedWith[k]);
    }
    return det;
}

std::size_t determinantScratchBytes(std::size_t n) noexcept {
    return n * n * sizeof(Word) + n * sizeof(std::size_t);
}

std::size_t adjugateScratchBytes(std::size_t n) noexcept {
    const std::size_t inverses = n * (sizeof(Word) + sizeof(Field::Prepared));
    return std::max(determinantScratchBytes(n),
                    2 * n * n * sizeof(Word) + inverses + n * sizeof(std::size_t));
}

}  // namespace exact::modular
