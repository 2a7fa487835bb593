// The determinant, the cofactors, the adjugate and the inverse worked out by cofactors, as a
// record.
//
// det A = sum over j of a(1,j)·C(1,j), where C(i,j) = (-1)^(i+j)·M(i,j) and
// M(i,j) is the determinant of A without row i and column j; the adjugate is
// the transpose of the matrix of cofactors, and A^-1 = adj A / det A. Each
// minor is itself expanded along its first row as long as the matrix is
// small enough to follow by hand (kFullExpansionOrder), so the recursion is
// at most three deep; a larger minor's value comes from the fraction-free
// elimination, and the record shows it as a value only.
#include <utility>

#include "exact/estimate.hpp"
#include "exact/steps.hpp"

namespace exact {
namespace {

// m without row `row` and column `column`.
Matrix struckOut(const Matrix& m, int row, int column) {
    const int n = m.order();
    Matrix minor{n - 1};
    for (int i = 1, r = 1; i <= n; ++i) {
        if (i == row) continue;
        for (int j = 1, c = 1; j <= n; ++j) {
            if (j != column) minor(r, c++) = m(i, j);
        }
        ++r;
    }
    return minor;
}

Expansion expanded(Matrix m, bool workedOut);

// Along the first row: each term's minor worked out in turn, then the sum.
Expansion alongFirstRow(Matrix m) {
    Expansion e{std::move(m), Expansion::How::terms, {}, 0};
    const int n = e.matrix.order();
    for (int j = 1; j <= n; ++j) {
        Term term{j % 2 == 0, e.matrix(1, j), {}};
        term.minor.push_back(expanded(struckOut(e.matrix, 1, j), true));
        const Rational product = term.entry * term.minor.front().value;
        if (term.negative) {
            e.value -= product;
        } else {
            e.value += product;
        }
        e.terms.push_back(std::move(term));
    }
    return e;
}

Expansion expanded(Matrix m, bool workedOut) {
    switch (m.order()) {
        case 0:
            return {std::move(m), Expansion::How::empty, {}, 1};
        case 1: {
            Rational value = m(1, 1);
            return {std::move(m), Expansion::How::entry, {}, std::move(value)};
        }
        case 2: {
            Rational value = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
            return {std::move(m), Expansion::How::rule, {}, std::move(value)};
        }
        default:
            break;
    }
    if (workedOut) return alongFirstRow(std::move(m));
    Rational value = determinant(m);
    return {std::move(m), Expansion::How::valueOnly, {}, std::move(value)};
}

Cofactor cofactor(const Matrix& m, int i, int j, bool workedOut) {
    Cofactor c{i, j, (i + j) % 2 == 1, expanded(struckOut(m, i, j), workedOut), 0};
    c.value = c.negative ? Rational{-c.minor.value} : c.minor.value;
    return c;
}

bool onLine(ExpansionLine along, int i, int j) noexcept {
    return (along.kind == ExpansionLine::Kind::row ? i : j) == along.index;
}

// Every cofactor not on the line, the matrix of all of them, the adjugate
// as its transpose and, when the determinant is not zero, the inverse as the
// adjugate over it.
void completeInverse(const Matrix& m, CofactorSteps& steps, bool workedOut) {
    const int n = m.order();
    Matrix all{n};
    for (const Cofactor& c : steps.firstRow) all(c.row, c.column) = c.value;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (onLine(steps.along, i, j)) continue;
            steps.otherRows.push_back(cofactor(m, i, j, workedOut));
            all(i, j) = steps.otherRows.back().value;
        }
    }
    Matrix adjugate{n};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) adjugate(i, j) = all(j, i);
    steps.cofactors = std::move(all);
    if (!isZero(steps.result.determinant)) {
        Inverse inv{.adjugate = adjugate, .inverse = Matrix{n}};
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                inv.inverse(i, j) = inv.adjugate(i, j) / steps.result.determinant;
        steps.result.inverse = std::move(inv);
    }
    steps.adjugate = std::move(adjugate);
}

// The numbers of an expansion of order k: its matrix, its value and, worked
// out, each term's entry and minor.
std::size_t expansionNumbers(std::size_t k, bool workedOut) {
    const std::size_t own = k * k + 1;
    if (!workedOut || k < 3) return own;
    return own + k * (1 + expansionNumbers(k - 1, true));
}

}  // namespace

// The first row's entries, every cofactor kept (its minor's expansion and
// its value), the cofactor matrix, the adjugate, the inverse and the
// determinant.
std::size_t cofactorStepsNumbers(int n, Wanted wanted) {
    if (n < 1 || n > kCofactorStepsOrder) return 0;
    const auto order = static_cast<std::size_t>(n);
    const std::size_t cofactor = expansionNumbers(order - 1, n <= kFullExpansionOrder) + 1;
    if (wanted == Wanted::determinant) return order + order * cofactor + 1;
    return order + order * order * cofactor + 3 * order * order + 1;
}

CofactorSteps cofactorSteps(const Matrix& m, Wanted wanted, const Options& options,
                            ExpansionLine along) {
    const int n = m.order();
    if (n > kCofactorStepsOrder) {
        Solution result =
            wanted == Wanted::inverse ? solve(m, options) : Solution{determinant(m, options), {}};
        return {.order = n,
                .wanted = wanted,
                .detail = CofactorSteps::Detail::none,
                .rowOne = {},
                .firstRow = {},
                .otherRows = {},
                .cofactors = {},
                .result = std::move(result),
                .along = along,
                .adjugate = {}};
    }
    // Besides the record, the engine's working for a minor shown by its value
    // alone, which is never more than for m itself.
    const std::size_t engine = n > kFullExpansionOrder ? footprint(m).determinant : 0;
    requireRoomForNumbers(m, cofactorStepsNumbers(n, wanted), options.memoryBound, engine);
    const bool workedOut = n <= kFullExpansionOrder;
    CofactorSteps steps{
        .order = n,
        .wanted = wanted,
        .detail = workedOut ? CofactorSteps::Detail::full : CofactorSteps::Detail::minorValues,
        .rowOne = {},
        .firstRow = {},
        .otherRows = {},
        .cofactors = {},
        .result = {.determinant = 0, .inverse = {}},
        .along = along,
        .adjugate = {}};
    for (int k = 1; k <= n; ++k) {
        const bool row = along.kind == ExpansionLine::Kind::row;
        const int i = row ? along.index : k, j = row ? k : along.index;
        steps.rowOne.push_back(m(i, j));
        steps.firstRow.push_back(cofactor(m, i, j, workedOut));
        steps.result.determinant += m(i, j) * steps.firstRow.back().value;
    }
    if (wanted == Wanted::inverse) completeInverse(m, steps, workedOut);
    return steps;
}

SarrusSteps sarrusSteps(const Matrix& m) {
    SarrusSteps steps{.matrix = m, .products = {}, .determinant = 0};
    for (const bool negative : {false, true}) {
        for (int start = 1; start <= 3; ++start) {
            // Down to the right from (1, start); up to the right from (3, start),
            // written from the top row down.
            SarrusProduct p{.negative = negative, .factors = {}, .columns = {}, .value = 1};
            for (int i = 1; i <= 3; ++i) {
                const int step = negative ? 3 - i : i - 1;
                const int j = (start - 1 + step) % 3 + 1;
                p.factors.push_back(m(i, j));
                p.columns.push_back(j);
                p.value *= m(i, j);
            }
            steps.determinant += negative ? Rational{-p.value} : p.value;
            steps.products.push_back(std::move(p));
        }
    }
    return steps;
}

}  // namespace exact
