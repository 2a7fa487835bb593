// The exact engine's memory footprints, from Hadamard's bound on the minors of B = D·A.
#include "exact/estimate.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <utility>

namespace exact {
namespace {

// Past this many bits of denominators in a row, the row's scale is taken as
// their product rather than worked out: the least common multiple itself
// would be a large number to make only to be measured.
constexpr double kLcmBits = 1 << 20;

// A product of two of the largest numbers with the big-number library's
// temporaries, and the stage's scratch: this many of the largest numbers.
constexpr double kTemporaries = 8;

// log2 of the row scale D(i), at least: the least common multiple of the
// row's denominators, or their product when that is very large.
double scaleBits(const Matrix& m, int i) {
    double sum = 0;
    for (int j = 1; j <= m.order(); ++j) sum += log2Magnitude(denominatorOf(m(i, j)));
    if (sum == 0 || sum > kLcmBits) return sum;
    Integer scale = 1;
    for (int j = 1; j <= m.order(); ++j) {
        if (const Integer& den = denominatorOf(m(i, j)); den != 1) scale = lcm(scale, den);
    }
    return log2Magnitude(scale);
}

// log2 of the Euclidean norm of numbers given by their log2 (minus
// infinity for 0), and 0 for a norm below 1: a bound is never less than 1.
class Norm {
public:
    void add(double log2Value) {
        if (std::isinf(log2Value)) return;
        if (log2Value > top_) {
            sum_ = sum_ * std::exp2(2 * (top_ - log2Value)) + 1;
            top_ = log2Value;
        } else {
            sum_ += std::exp2(2 * (log2Value - top_));
        }
    }
    [[nodiscard]] double bits() const {
        return sum_ == 0 ? 0 : std::max(0.0, top_ + std::log2(sum_) / 2);
    }

private:
    double top_ = 0;
    double sum_ = 0;
};

// Entry m of the result: the sum of the m largest norms.
std::vector<double> largestSums(std::vector<double> norms) {
    std::sort(norms.begin(), norms.end(), std::greater<>{});
    std::vector<double> sums(norms.size() + 1, 0.0);
    for (std::size_t k = 0; k < norms.size(); ++k) sums[k + 1] = sums[k] + norms[k];
    return sums;
}

struct Bounds {
    std::vector<double> minor;    // minorBits
    std::vector<double> scale;    // log2 D(i), 0-based
    double scaleSum = 0;          // log2 det D
    std::vector<double> rowNorm;  // log2 of each row's Euclidean norm in B, which bounds its cells
};

Bounds boundsOf(const Matrix& m) {
    const int n = m.order();
    Bounds b;
    for (int i = 1; i <= n; ++i) b.scale.push_back(scaleBits(m, i));
    std::vector<Norm> rows(static_cast<std::size_t>(n)), columns(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const double scale = b.scale[static_cast<std::size_t>(i - 1)];
        b.scaleSum += scale;
        for (int j = 1; j <= n; ++j) {
            const Rational& q = m(i, j);
            const double entry =
                log2Magnitude(numeratorOf(q)) - log2Magnitude(denominatorOf(q)) + scale;
            rows[static_cast<std::size_t>(i - 1)].add(entry);
            columns[static_cast<std::size_t>(j - 1)].add(entry);
        }
    }
    std::vector<double> rowNorms, columnNorms;
    for (const Norm& r : rows) rowNorms.push_back(r.bits());
    for (const Norm& c : columns) columnNorms.push_back(c.bits());
    b.rowNorm = rowNorms;
    const std::vector<double> byRows = largestSums(rowNorms);
    const std::vector<double> byColumns = largestSums(columnNorms);
    // One bit more than either sum covers every rounding of the doubles.
    for (std::size_t k = 0; k < byRows.size(); ++k)
        b.minor.push_back(std::min(byRows[k], byColumns[k]) + 1);
    return b;
}

// The allocator's bookkeeping of one heap block, with its rounding up.
constexpr double kBlockOverhead = 16;

// The limbs' heap block of an integer of this many bits.
double limbBytes(double bits) {
    constexpr double kLimbBits = sizeof(Limb) * CHAR_BIT;
    // One limb more than the value needs: a product is given room for its
    // operands' limbs together, a quotient one beyond its own.
    const double limbs = std::ceil(std::max(bits, 1.0) / kLimbBits) + 1;
    return static_cast<double>(sizeof(Limb)) * limbs + kBlockOverhead;
}

double bytesOf(double bits) {
    return static_cast<double>(sizeof(Integer)) + limbBytes(bits);
}

std::size_t saturated(double bytes) noexcept {
    constexpr auto kMost = static_cast<double>(std::numeric_limits<std::size_t>::max());
    return bytes >= kMost ? std::numeric_limits<std::size_t>::max()
                          : static_cast<std::size_t>(bytes);
}

// Cell (i, j) of the left n columns ends as a (min(i, j) + 1)-minor and
// never holds more: 2(n - k) + 1 cells end as k-minors.
double leftGridBytes(const Bounds& b, double n) {
    double bytes = 0;
    for (std::size_t k = 1; k < b.minor.size(); ++k)
        bytes += (2 * (n - static_cast<double>(k)) + 1) * bytesOf(b.minor[k]);
    return bytes;
}

// The row scales, their product, the determinant and one step's temporaries.
double commonBytes(const Bounds& b, double n) {
    double bytes = bytesOf(b.scaleSum) * 3 + bytesOf(b.minor.back());
    for (const double s : b.scale) bytes += bytesOf(s);
    const std::size_t last = b.minor.size() - 1;
    return bytes + kTemporaries * bytesOf(b.minor[last] + b.minor[last - 1] + std::log2(n) + 1);
}

// The right half ends as p·B⁻¹·D, column c scaled by D(c), entries
// (n-1)-minors; the inverse's cells have those over det B, the
// adjugate's over det D.
double solveOnlyBytes(const Bounds& b, double n) {
    const std::size_t last = b.minor.size() - 1;
    double bytes = 0;
    for (const double s : b.scale) {
        const double column = bytesOf(b.minor[last - 1] + s);
        bytes += n * (3 * column + bytesOf(b.minor[last]) + bytesOf(b.scaleSum));
    }
    return bytes;
}

}  // namespace

std::vector<double> minorBits(const Matrix& m) {
    return boundsOf(m).minor;
}

std::size_t integerBytes(double bits) noexcept {
    return saturated(bytesOf(bits));
}

namespace {

// B's cells, each within its row's norm, and the row scales.
double scaledRowsBytes(const Bounds& b, double n) {
    double bytes = 0;
    for (const double norm : b.rowNorm) bytes += n * bytesOf(norm);
    for (const double s : b.scale) bytes += bytesOf(s);
    return bytes;
}

Footprint footprintOf(const Bounds& b, int order) {
    if (order < 1) return {.determinant = 0, .solve = 0, .scaledRows = 0, .results = 0};
    const auto n = static_cast<double>(order);
    const double shared = leftGridBytes(b, n) + commonBytes(b, n);
    const double results = solveOnlyBytes(b, n);
    return {.determinant = saturated(shared),
            .solve = saturated(shared + results),
            .scaledRows = saturated(scaledRowsBytes(b, n)),
            .results = saturated(results)};
}

}  // namespace

Footprint footprint(const Matrix& m) {
    return footprintOf(boundsOf(m), m.order());
}

MinorsAndFootprint minorsAndFootprint(const Matrix& m) {
    Bounds b = boundsOf(m);
    const Footprint f = footprintOf(b, m.order());
    return {.minorBits = std::move(b.minor), .footprint = f};
}

namespace {

// The squares of the rows' and of the columns' norms, straight from the
// entries, as doubles: n·2^-53 off at most, well within the bit added to
// every bound.
struct NormSquares {
    std::vector<double> rows, columns;
};

NormSquares normSquares(const std::vector<std::int64_t>& words, std::size_t n) {
    NormSquares squares{.rows = std::vector<double>(n, 0.0),
                        .columns = std::vector<double>(n, 0.0)};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const auto x = static_cast<double>(words[i * n + j]);
            squares.rows[i] += x * x;
            squares.columns[j] += x * x;
        }
    }
    return squares;
}

double normBits(double square) {
    return square < 1 ? 0 : std::log2(square) / 2;
}

// log2 of the product of the norms, and of all but the smallest: half
// log2 of the product of their squares, each square at least 1 (a norm
// below 1 counts as 1, as normBits has it). The product is kept as a
// fraction and a power of 2, so that it never overflows, and is off by
// n·2^-53 at most, as the squares are; one logarithm in place of n.
std::pair<double, double> allAndAllButOne(const std::vector<double>& squares) {
    double fraction = 1, smallest = std::numeric_limits<double>::infinity();
    int exponent = 0;
    for (const double square : squares) {
        const double s = std::max(square, 1.0);
        smallest = std::min(smallest, s);
        int e = 0;
        fraction = std::frexp(fraction * s, &e);
        exponent += e;
    }
    const double all = (std::log2(fraction) + exponent) / 2;
    return {all, squares.empty() ? 0 : all - std::log2(smallest) / 2};
}

}  // namespace

MinorsAndFootprint minorsAndFootprint(const std::vector<std::int64_t>& words, std::size_t n) {
    NormSquares squares = normSquares(words, n);
    const auto bitsOf = [](std::vector<double>& squares) {
        for (double& s : squares) s = normBits(s);
        return largestSums(std::move(squares));
    };
    Bounds b{.minor = {}, .scale = std::vector<double>(n, 0.0), .scaleSum = 0, .rowNorm = {}};
    for (const double s : squares.rows) b.rowNorm.push_back(normBits(s));
    const std::vector<double> byRows = bitsOf(squares.rows), byColumns = bitsOf(squares.columns);
    for (std::size_t k = 0; k < byRows.size(); ++k)
        b.minor.push_back(std::min(byRows[k], byColumns[k]) + 1);
    const Footprint f = footprintOf(b, static_cast<int>(n));
    return {.minorBits = std::move(b.minor), .footprint = f};
}

DeterminantBits determinantBits(const std::vector<std::int64_t>& words, std::size_t n) {
    if (n == 0) return {.adjugate = 0, .determinant = 0};
    const NormSquares squares = normSquares(words, n);
    const auto [rows, rowsButOne] = allAndAllButOne(squares.rows);
    const auto [columns, columnsButOne] = allAndAllButOne(squares.columns);
    return {.adjugate = std::min(rowsButOne, columnsButOne) + 1,
            .determinant = std::min(rows, columns) + 1};
}

std::size_t helperThreadBytes() noexcept {
    constexpr std::size_t kStack = std::size_t{8} << 20;
    constexpr std::size_t kArena =
        sizeof(void*) >= 8 ? std::size_t{64} << 20 : std::size_t{1} << 20;
    return kStack + kArena;
}

unsigned threadsThatFit(std::size_t shared, std::size_t perThread, unsigned wanted,
                        std::size_t memoryBound) noexcept {
    const std::size_t room = roomInMemory(memoryBound);
    if (shared > room || perThread > room - shared) return 0;
    std::size_t left = room - shared - perThread;
    unsigned threads = 1;
    const std::size_t helper = perThread + helperThreadBytes();
    for (; threads < wanted && left >= helper; ++threads) left -= helper;
    return threads;
}

std::size_t roomInMemory(std::size_t memoryBound) noexcept {
    // The allocator's waste as numbers grow and leave smaller blocks
    // behind, and room for everything not counted: buffers, small blocks.
    constexpr std::size_t kReserve = std::size_t{512} << 10;
    if (memoryBound < kReserve) return 0;
    const std::size_t room = memoryBound - kReserve;
    return room - room / 5;
}

bool fitsInMemory(std::size_t bytes, std::size_t memoryBound) noexcept {
    return bytes <= roomInMemory(memoryBound);
}

std::size_t workingNumberBytes(const Matrix& m) {
    if (m.order() < 1) return sizeof(Rational);
    const Bounds b = boundsOf(m);
    const double bits = b.minor.back() + b.scaleSum;
    return saturated(static_cast<double>(sizeof(Rational)) + 2 * limbBytes(bits));
}

void requireRoomForNumbers(const Matrix& m, std::size_t count, std::size_t memoryBound,
                           std::size_t besides) {
    const std::size_t room = roomInMemory(memoryBound);
    if (besides > room) throw std::bad_alloc{};
    if (count > 0 && workingNumberBytes(m) > (room - besides) / count) throw std::bad_alloc{};
}

void requireRoomForCopies(const Matrix& m, std::size_t copies, std::size_t memoryBound) {
    if (copies > 0 && footprint(m).solve > roomInMemory(memoryBound) / copies)
        throw std::bad_alloc{};
}

}  // namespace exact
