// The reduced row echelon form with its operations, the null space it gives, and the
// eigenvalues and eigenvectors put together.
#include "exact/eigen.hpp"

#include <optional>
#include <utility>

namespace exact {
namespace {

// Finds eigenvalues and eigenvectors exactly. The characteristic polynomial gives the roots; for
// each rational root the matrix less that value on its diagonal is reduced by Gauss-Jordan, and
// the free columns of the reduced form give a basis of the null space. The reduction works on its
// own copy and records the row operations as it goes, so the steps can be shown later. Pivot
// columns are listed in row order, and the null space step relies on that to pair rows with
// variables.
Block blockOf(const Matrix& m) {
    Block b{m.order(), m.order()};
    for (int i = 1; i <= m.order(); ++i)
        for (int j = 1; j <= m.order(); ++j) b(i, j) = m(i, j);
    return b;
}

std::optional<int> pivotRowIn(const Block& b, int column, int from) {
    for (int i = from; i <= b.rows(); ++i)
        if (!isZero(b(i, column))) return i;
    return std::nullopt;
}

// R(target) -= factor·R(source)
void subtractRow(Block& b, int target, int source, const Rational& factor) {
    // The source row is zero in the columns left of its pivot by the time it is used, so columns
    // cleared earlier stay cleared.
    for (int j = 1; j <= b.columns(); ++j) b(target, j) -= factor * b(source, j);
}

// The pivot of `column` brought to `row`, made 1, and its column cleared elsewhere.
PivotColumn clearColumn(Block& b, int column, int row, int found) {
    // The pivot is recorded as found, before the swap and the scaling change it.
    PivotColumn step{.column = column,
                     .pivotRow = found,
                     .pivot = b(found, column),
                     .operations = {},
                     .after = {}};
    if (found != row) {
        b.swapRows(found, row);
        step.operations.push_back(
            {.kind = RowOperation::Kind::swap, .row = row, .other = found, .factor = 0});
    }
    if (b(row, column) != 1) {
        // Taken as a copy before the loop, since the loop turns the pivot itself into 1 on its way
        // along the row.
        const Rational factor = Rational{1} / b(row, column);
        for (int j = 1; j <= b.columns(); ++j) b(row, j) *= factor;
        step.operations.push_back(
            {.kind = RowOperation::Kind::scale, .row = row, .other = row, .factor = factor});
    }
    // Rows above the pivot are cleared as well as those below, which is what makes the form
    // reduced.
    for (int i = 1; i <= b.rows(); ++i) {
        if (i == row || isZero(b(i, column))) continue;
        // A copy, not a reference: subtractRow sets this very entry to 0 partway along the row and
        // still needs the factor for the columns after it.
        const Rational factor = b(i, column);
        subtractRow(b, i, row, factor);
        step.operations.push_back(
            {.kind = RowOperation::Kind::subtract, .row = i, .other = row, .factor = factor});
    }
    // A column that already had its 1 and zeros needs no operation, and its `after` stays empty.
    if (!step.operations.empty()) step.after = b;
    return step;
}

// v scaled to coprime integers.
void scaleToIntegers(std::vector<Rational>& v) {
    // First the denominators are cleared, then the common factor taken out: (-2/3, 4/3) times 3 is
    // (-2, 4), and divided by 2 is (-1, 2).
    Integer common = 1;
    for (const Rational& x : v) common = lcm(common, denominatorOf(x));
    Integer content = 0;
    for (Rational& x : v) {
        x *= Rational{common};
        content = greatestCommonDivisor(content, numeratorOf(x));
    }
    // The content is 0 for an all-zero vector, which must not be divided by it.
    if (isZero(content)) return;
    for (Rational& x : v) x /= Rational{content};
}

}  // namespace

Reduction reducedRowForm(const Matrix& m) {
    Reduction r{.start = blockOf(m), .columns = {}, .reduced = blockOf(m), .pivotColumns = {}};
    Block& b = r.reduced;
    int row = 1;
    for (int column = 1; column <= b.columns() && row <= b.rows(); ++column) {
        const std::optional<int> found = pivotRowIn(b, column, row);
        if (!found) {
            // `row` does not move on here, so the next column searches from the same row and
            // pivotColumns[i] remains the pivot of row i + 1.
            r.columns.push_back({.column = column,
                                 .pivotRow = std::nullopt,
                                 .pivot = 0,
                                 .operations = {},
                                 .after = {}});
            continue;
        }
        r.columns.push_back(clearColumn(b, column, row, *found));
        r.pivotColumns.push_back(column);
        ++row;
    }
    return r;
}

std::vector<std::vector<Rational>> nullSpaceBasis(const Reduction& r) {
    const int n = r.reduced.columns();
    // One place more than there are columns, so that the 1-based column number is the index.
    std::vector<bool> isPivot(static_cast<std::size_t>(n) + 1, false);
    for (const int p : r.pivotColumns) isPivot[static_cast<std::size_t>(p)] = true;
    std::vector<std::vector<Rational>> basis;
    for (int free = 1; free <= n; ++free) {
        if (isPivot[static_cast<std::size_t>(free)]) continue;
        std::vector<Rational> v(static_cast<std::size_t>(n));
        v[static_cast<std::size_t>(free - 1)] = 1;
        for (std::size_t i = 0; i < r.pivotColumns.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            // Row i + 1 reads x(p) + R(row, free)·1 = 0 once the other free variables are 0. For
            // the reduced rows (1 2) and (0 0), free column 2 gives (-2, 1).
            v[static_cast<std::size_t>(r.pivotColumns[i] - 1)] = -r.reduced(row, free);
        }
        scaleToIntegers(v);
        basis.push_back(std::move(v));
    }
    return basis;
}

Matrix shiftedBy(const Matrix& a, const Rational& value) {
    Matrix m = a;
    for (int i = 1; i <= a.order(); ++i) m(i, i) -= value;
    return m;
}

Eigen eigenOf(const Matrix& a, const Options& options) {
    return eigenWith(a, characteristicPolynomial(a, options));
}

// Takes `characteristic` as det(A - λI) without checking it: the roots, and so the matrices
// reduced, all come from it.
Eigen eigenWith(const Matrix& a, Polynomial characteristic) {
    Eigen e{.shifted = minusVariableOnDiagonal(a),
            .characteristic = std::move(characteristic),
            .roots = {},
            .spaces = {}};
    e.roots = rootsOf(e.characteristic);
    for (const RationalRoot& root : e.roots.rational) {
        Reduction reduction = reducedRowForm(shiftedBy(a, root.value));
        // Worked out before the reduction is moved into the record below.
        std::vector<std::vector<Rational>> basis = nullSpaceBasis(reduction);
        e.spaces.push_back({.value = root.value,
                            .multiplicity = root.multiplicity,
                            .reduction = std::move(reduction),
                            .basis = std::move(basis)});
    }
    return e;
}

}  // namespace exact
