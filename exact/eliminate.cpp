// Determinant and inverse by fraction-free (Bareiss) elimination over the integers.
//
// Each row of the rational matrix is first multiplied by the least common
// multiple of its denominators, which gives an integer matrix B = D·A with D
// diagonal. Bareiss's elimination then keeps every entry an integer: after
// step k an entry is a (k+1)-by-(k+1) minor of B, so the division by the
// previous pivot in each step is exact, the numbers grow only linearly with
// the order, and no gcd is taken until the very end. The last pivot is det B
// up to the sign of the row swaps; det A = det B / det D.
//
// For the inverse the same elimination runs on [B | I], which leaves [U | Y]
// with U upper triangular and U⁻¹·Y = B⁻¹ (both halves went through the same
// row operations), and the last pivot p. Back substitution then solves
// U·Z = p·Y for the integer matrix Z = p·B⁻¹ one row at a time from the
// bottom, each row's sum divided exactly by its pivot once; A⁻¹ = B⁻¹·D.
// That takes half the steps of eliminating above the pivots as well
// (Gauss-Jordan), and the back substitution's steps are bare multiply-adds.
#include <algorithm>
#include <cstddef>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "exact/estimate.hpp"
#include "exact/matrix.hpp"
#include "exact/modular.hpp"
#include "exact/rectangle.hpp"
#include "progress/progress.hpp"

namespace exact {
namespace {

// The elimination's block of integers, counted from 0 as its loops count:
// the same rectangle as every matrix of the engine, read one place over.
class Grid {
public:
    Grid(std::size_t rows, std::size_t width)
        : cells_(static_cast<int>(rows), static_cast<int>(width)) {}
    [[nodiscard]] Integer& operator()(std::size_t i, std::size_t j) noexcept {
        return cells_(static_cast<int>(i) + 1, static_cast<int>(j) + 1);
    }
    void swapRows(std::size_t a, std::size_t b) noexcept {
        cells_.swapRows(static_cast<int>(a) + 1, static_cast<int>(b) + 1);
    }

private:
    Rectangle<Integer> cells_;
};

// Tells a watcher the share of the work done, each piece weighted by the
// cells it touches times the size of their numbers; ends the watch however
// the calculation ends. The numbers of step k are (k+1)-minors, so their
// size grows in proportion to k + 1.
class Shares {
public:
    Shares(progress::Progress* progress, double total) noexcept : watch_(progress, total) {}

    void add(double work) noexcept {
        done_ += work;
        watch_.reached(done_);
    }
    void complete() noexcept { watch_.complete(); }

private:
    progress::Watch watch_;
    double done_ = 0;
};

// Step k of the determinant's elimination: (n-k-1)² cells of size k + 1.
double determinantStep(std::size_t n, std::size_t k) noexcept {
    const auto rest = static_cast<double>(n - k - 1);
    return rest * rest * static_cast<double>(k + 1);
}

// Step k on [B | I]: below the pivot, n-k-1 columns of B and the k+1 that
// the identity's columns have reached so far, of size k + 1.
double solveStep(std::size_t n, std::size_t k) noexcept {
    return static_cast<double>(n - k - 1) * static_cast<double>(n) * static_cast<double>(k + 1);
}

// One column of the back substitution: n(n-1)/2 products of size n, and
// the n reductions to lowest terms, each about as dear as a row of products.
double substitutionColumn(std::size_t n) noexcept {
    const auto order = static_cast<double>(n);
    return order * (order - 1) / 2 * order + order * order;
}

template <class Step>
double totalOf(std::size_t n, Step step) noexcept {
    double total = 0;
    for (std::size_t k = 0; k < n; ++k) total += step(n, k);
    return total;
}

// Throws std::bad_alloc when `bytes` cannot be had, before any is tried.
void requireRoom(std::size_t bytes, std::size_t memoryBound) {
    if (!fitsInMemory(bytes, memoryBound)) throw std::bad_alloc{};
}

// Fills the left n columns of g with D·A and returns the row scales of D.
std::vector<Integer> scaledRows(const Matrix& m, Grid& g) {
    const int n = m.order();
    std::vector<Integer> scales(static_cast<std::size_t>(n), Integer{1});
    for (int i = 1; i <= n; ++i) {
        Integer& scale = scales[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= n; ++j) {
            if (const Integer& den = denominatorOf(m(i, j)); den != 1) scale = lcm(scale, den);
        }
        for (int j = 1; j <= n; ++j) {
            Integer& cell = g(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - 1));
            cell = numeratorOf(m(i, j));
            if (scale != 1) cell *= scale / denominatorOf(m(i, j));
        }
    }
    return scales;
}

// Brings a row with a non-zero entry in column k into row k, looking from
// row k down; false when there is none. Each swap flips `negated`.
bool pivotInto(Grid& g, std::size_t k, std::size_t n, bool& negated) {
    for (std::size_t i = k; i < n; ++i) {
        if (isZero(g(i, k))) continue;
        if (i != k) {
            g.swapRows(i, k);
            negated = !negated;
        }
        return true;
    }
    return false;
}

// det B of the left n columns, destroying them.
Integer bareissDeterminant(Grid& g, std::size_t n, Shares& shares) {
    Integer previous = 1;
    bool negated = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (!pivotInto(g, k, n, negated)) return 0;
        EliminationStage stage{g(k, k), previous};
        for (std::size_t i = k + 1; i < n; ++i) {
            for (std::size_t j = k + 1; j < n; ++j) stage.step(g(i, j), g(i, k), g(k, j));
        }
        previous = g(k, k);
        shares.add(determinantStep(n, k));
    }
    return negated ? Integer{-previous} : previous;
}

struct LastPivot {
    Integer value;  // det B, up to the sign
    bool negated;   // det B = -value
};

// Turns [B | I] into [U | Y] and returns the last pivot p; nothing when B
// is singular. Where both the pivot row's entry and the entry itself are
// zero the step leaves a zero, so it is skipped: that spares the right
// half's columns that no pivot row has reached yet.
std::optional<LastPivot> eliminateBelowPivots(Grid& g, std::size_t n, Shares& shares) {
    Integer previous = 1;
    bool negated = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (!pivotInto(g, k, n, negated)) return std::nullopt;
        EliminationStage stage{g(k, k), previous};
        for (std::size_t i = k + 1; i < n; ++i) {
            for (std::size_t j = k + 1; j < 2 * n; ++j) {
                if (isZero(g(k, j)) && isZero(g(i, j))) continue;
                stage.step(g(i, j), g(i, k), g(k, j));
            }
        }
        previous = g(k, k);
        shares.add(solveStep(n, k));
    }
    return LastPivot{previous, negated};
}

// Replaces column c of Y in [U | Y] by that of Z = p·U⁻¹·Y, row by row from
// the bottom: Z(i) = (p·Y(i) - sum over j > i of U(i, j)·Z(j)) / U(i, i).
// Z is p·B⁻¹, whose entries are integers, so each division is exact.
void substituteBack(Grid& g, std::size_t n, const Integer& p, std::size_t c) {
    Integer sum;
    for (std::size_t i = n; i-- > 0;) {
        multiply(sum, p, g(i, c));
        for (std::size_t j = i + 1; j < n; ++j) subtractProduct(sum, g(i, j), g(j, c));
        divideExactly(g(i, c), sum, g(i, i));
    }
}

}  // namespace

Rational bareissDeterminant(const Matrix& m, const Options& options) {
    const auto n = static_cast<std::size_t>(m.order());
    if (n == 0) return 0;
    requireRoom(footprint(m).determinant, options.memoryBound);
    Shares shares{options.progress, totalOf(n, determinantStep)};
    Grid g{n, n};
    const std::vector<Integer> scales = scaledRows(m, g);
    Rational d = ratio(bareissDeterminant(g, n, shares), product(scales));
    shares.complete();
    return d;
}

Solution bareissSolve(const Matrix& m, const Options& options) {
    const int order = m.order();
    const auto n = static_cast<std::size_t>(order);
    if (n == 0) return {0, std::nullopt};
    requireRoom(footprint(m).solve, options.memoryBound);
    Shares shares{options.progress,
                  totalOf(n, solveStep) + static_cast<double>(n) * substitutionColumn(n)};
    Grid g{n, 2 * n};
    const std::vector<Integer> scales = scaledRows(m, g);
    for (std::size_t i = 0; i < n; ++i) g(i, n + i) = 1;
    const std::optional<LastPivot> p = eliminateBelowPivots(g, n, shares);
    if (!p) {
        shares.complete();
        return {0, std::nullopt};
    }
    // det A = ±p / det D and adj A = det A · A⁻¹ = (±p / det D) · (p·B⁻¹·D / p):
    // the right half times D over ±det D, with no division by p at all.
    Integer scale = product(scales);
    if (p->negated) scale = -scale;
    Solution result{ratio(p->value, scale), Inverse{Matrix{order, options.memoryBound},
                                                    Matrix{order, options.memoryBound}}};
    Inverse& inv = *result.inverse;
    // Integer rows, the usual case, leave nothing of the adjugate to reduce.
    const bool integerRows = scale == 1 || scale == -1;
    for (std::size_t c = 0; c < n; ++c) {
        substituteBack(g, n, p->value, n + c);
        const int j = static_cast<int>(c) + 1;
        for (std::size_t r = 0; r < n; ++r) {
            Integer& scaled = g(r, n + c);
            if (scales[c] != 1) scaled *= scales[c];
            const int i = static_cast<int>(r) + 1;
            setRatio(inv.inverse(i, j), scaled, p->value);  // before its sign may change
            if (integerRows) {
                if (scale != 1) scaled = -scaled;
                setInteger(inv.adjugate(i, j), scaled);
            } else {
                setRatio(inv.adjugate(i, j), scaled, scale);
            }
        }
        shares.add(substitutionColumn(n));
    }
    shares.complete();
    return result;
}

}  // namespace exact
