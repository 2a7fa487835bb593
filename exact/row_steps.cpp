// The determinant and the inverse worked out by row operations, as a record.
//
// As by hand: the pivot of column k is the first non-zero entry at or below
// row k, swapped up into row k. For the inverse, Gauss-Jordan elimination
// on [A | I] scales the pivot row to make the pivot 1 and clears the rest of
// the column, which ends in [I | A^-1]. For the determinant alone, the rows
// below the pivot are cleared, which ends in upper triangular form. A swap
// changes the determinant's sign, scaling a row by 1/p divides it by p, and
// subtracting a multiple of another row leaves it as it is; so in both
// cases det A = (-1)^swaps times the product of the pivots. A column without
// a pivot means det A = 0, and the working stops there.
#include <utility>

#include "exact/estimate.hpp"
#include "exact/steps.hpp"

namespace exact {

namespace {

// A, followed by I for Gauss-Jordan elimination.
Block startOf(const Matrix& m, bool gaussJordan) {
    const int n = m.order();
    Block b{n, gaussJordan ? 2 * n : n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) b(i, j) = m(i, j);
        if (gaussJordan) b(i, n + i) = 1;
    }
    return b;
}

// The first row at or below k with a non-zero entry in column k.
std::optional<int> pivotRowOf(const Block& b, int k) {
    for (int i = k; i <= b.rows(); ++i) {
        if (!isZero(b(i, k))) return i;
    }
    return std::nullopt;
}

void scaleRow(Block& b, int i, const Rational& factor) {
    for (int j = 1; j <= b.columns(); ++j) b(i, j) *= factor;
}

void subtractRow(Block& b, int i, int k, const Rational& factor) {
    for (int j = 1; j <= b.columns(); ++j) b(i, j) -= factor * b(k, j);
}

// Ri <- Ri - factor·Rk for every row i that needs it: all other rows for
// Gauss-Jordan, the rows below k for the triangular form.
void clearColumn(Block& b, int k, bool gaussJordan, std::vector<RowOperation>& done) {
    for (int i = gaussJordan ? 1 : k + 1; i <= b.rows(); ++i) {
        if (i == k || isZero(b(i, k))) continue;
        Rational factor = b(i, k) / b(k, k);
        subtractRow(b, i, k, factor);
        done.push_back({.kind = RowOperation::Kind::subtract,
                        .row = i,
                        .other = k,
                        .factor = std::move(factor)});
    }
}

// The pivot into row k, the pivot row scaled to 1 for Gauss-Jordan, the
// rest of the column cleared.
void reduceColumn(Block& b, PivotColumn& column, RowSteps& steps) {
    const int k = column.column;
    const int r = *column.pivotRow;
    if (r != k) {
        b.swapRows(r, k);
        column.operations.push_back(
            {.kind = RowOperation::Kind::swap, .row = k, .other = r, .factor = 0});
        ++steps.swaps;
    }
    steps.pivots.push_back(column.pivot);
    if (steps.gaussJordan && column.pivot != 1) {
        Rational factor = 1 / column.pivot;
        scaleRow(b, k, factor);
        column.operations.push_back(
            {.kind = RowOperation::Kind::scale, .row = k, .other = k, .factor = std::move(factor)});
    }
    clearColumn(b, k, steps.gaussJordan, column.operations);
}

// Whether the matrix after this column is part of the record.
bool shownAfter(const PivotColumn& column, const RowSteps& steps) {
    if (steps.detail == RowSteps::Detail::full) return !column.operations.empty();
    return !column.pivotRow || column.column == steps.order;
}

Solution resultOf(const RowSteps& steps, const Block& b) {
    const int n = steps.order;
    Solution result{.determinant = steps.swaps % 2 == 0 ? 1 : -1, .inverse = {}};
    for (const Rational& pivot : steps.pivots) result.determinant *= pivot;
    if (!steps.gaussJordan) return result;
    Inverse inv{.adjugate = Matrix{n}, .inverse = Matrix{n}};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            inv.inverse(i, j) = b(i, n + j);
            inv.adjugate(i, j) = result.determinant * inv.inverse(i, j);
        }
    }
    result.inverse = std::move(inv);
    return result;
}

}  // namespace

// The start block, the blocks shown after the columns, the one being
// reduced, each column's pivot and operations (a swap, a scaling and n - 1
// subtractions at most), the pivots and the results.
std::size_t rowStepsNumbers(int n, Wanted wanted) {
    if (n < 1 || n > kRowStepsOrder) return 0;
    const auto order = static_cast<std::size_t>(n);
    const std::size_t width = wanted == Wanted::inverse ? 2 * order : order;
    const std::size_t shown = n <= kRowBlocksOrder ? order : 1;
    const std::size_t blocks = 1 + shown + 1;
    const std::size_t results = 1 + (wanted == Wanted::inverse ? 2 * order * order : 0);
    return blocks * order * width + order * (1 + order + 1) + order + results;
}

RowSteps rowSteps(const Matrix& m, Wanted wanted, const Options& options) {
    const int n = m.order();
    const bool gaussJordan = wanted == Wanted::inverse;
    if (n > kRowStepsOrder || n < 1) {
        Solution result = gaussJordan ? solve(m, options) : Solution{determinant(m, options), {}};
        return {.order = n,
                .detail = RowSteps::Detail::none,
                .gaussJordan = gaussJordan,
                .start = {},
                .columns = {},
                .swaps = 0,
                .pivots = {},
                .result = std::move(result)};
    }
    const auto detail = n <= kRowBlocksOrder ? RowSteps::Detail::full : RowSteps::Detail::lastBlock;
    requireRoomForNumbers(m, rowStepsNumbers(n, wanted), options.memoryBound);
    RowSteps steps{.order = n,
                   .detail = detail,
                   .gaussJordan = gaussJordan,
                   .start = startOf(m, gaussJordan),
                   .columns = {},
                   .swaps = 0,
                   .pivots = {},
                   .result = {.determinant = 0, .inverse = {}}};
    Block b = *steps.start;
    for (int k = 1; k <= n; ++k) {
        PivotColumn column{
            .column = k, .pivotRow = pivotRowOf(b, k), .pivot = 0, .operations = {}, .after = {}};
        if (column.pivotRow) {
            column.pivot = b(*column.pivotRow, k);
            reduceColumn(b, column, steps);
        }
        if (shownAfter(column, steps)) column.after = b;
        steps.columns.push_back(std::move(column));
        if (!steps.columns.back().pivotRow) return steps;  // det = 0, no inverse
    }
    steps.result = resultOf(steps, b);
    return steps;
}

}  // namespace exact
