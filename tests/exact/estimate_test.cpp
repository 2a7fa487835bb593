// The exact engine's memory estimate: a safe bound on every number it makes,
// growing with the order and the entries; and its progress shares.
#include "exact/estimate.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/modular.hpp"
#include "present/exact_cells.hpp"
#include "progress/progress.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::matrixOf;
using test::randomMatrix;

Matrix hilbert(int n) {
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = ratio(1, i + j - 1);
    }
    return m;
}

// Every entry times 10^k.
Matrix scaled(const Matrix& m, unsigned k) {
    Matrix s{m.order()};
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) s(i, j) = m(i, j) * Rational{power(10, k)};
    }
    return s;
}

// Entries of 0..99 plus 10^digits, as wide as the exact read allows.
Matrix wideEntries(int n, unsigned digits, std::mt19937& random) {
    std::uniform_int_distribution<int> small(0, 99);
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = Rational{power(10, digits) + small(random)};
    }
    return m;
}

struct Case {
    std::string name;
    Matrix m;
};

std::vector<Case> cases() {
    std::mt19937 random(11);
    std::vector<Case> all;
    all.push_back({"hilbert 7", hilbert(7)});
    all.push_back({"hilbert 12", hilbert(12)});
    all.push_back({"digits 9, order 9", randomMatrix(9, random, 1)});
    all.push_back({"fractions, order 8", randomMatrix(8, random, 30)});
    all.push_back({"fractions, order 15", randomMatrix(15, random, 7)});
    all.push_back({"1000 digits, order 6", wideEntries(6, 1000, random)});
    all.push_back({"one row of zeros", matrixOf({{"3", "-1/2"}, {"0", "0"}})});
    all.push_back({"order 1", matrixOf({{"-7/3"}})});
    return all;
}

// log2 of the row scales D(i), the least common multiples of each row's denominators.
std::vector<Integer> rowScales(const Matrix& m) {
    std::vector<Integer> scales;
    for (int i = 1; i <= m.order(); ++i) {
        Integer d = 1;
        for (int j = 1; j <= m.order(); ++j) d = lcm(d, denominatorOf(m(i, j)));
        scales.push_back(d);
    }
    return scales;
}

double bitsOf(const Rational& q) {
    return isZero(q) ? 0 : log2Magnitude(numeratorOf(q)) - log2Magnitude(denominatorOf(q));
}

// det B = det A · det D and adj B = adj A · det D · D⁻¹: the n-minor and the
// (n-1)-minors of B stay within their bounds.
TEST(MinorBits, BoundTheDeterminantAndTheAdjugateOfTheScaledMatrix) {
    for (const auto& [name, m] : cases()) {
        const int n = m.order();
        const std::vector<double> bound = minorBits(m);
        ASSERT_EQ(bound.size(), static_cast<std::size_t>(n + 1)) << name;
        for (std::size_t k = 1; k < bound.size(); ++k) EXPECT_LE(bound[k - 1], bound[k]) << name;
        const std::vector<Integer> scales = rowScales(m);
        Integer detD = 1;
        for (const Integer& s : scales) detD *= s;
        const Solution s = solve(m);
        EXPECT_LE(bitsOf(s.determinant * Rational{detD}), bound[n]) << name;
        if (!s.inverse) continue;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                const Rational adjB = s.inverse->adjugate(i, j) * Rational{detD} /
                                      Rational{scales[static_cast<std::size_t>(j - 1)]};
                EXPECT_LE(bitsOf(adjB), bound[n - 1]) << name << " at " << i << ", " << j;
            }
        }
    }
}

std::size_t bytesOf(const Matrix& m) {
    std::size_t bytes = 0;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) {
            bytes += integerBytes(log2Magnitude(numeratorOf(m(i, j))));
            bytes += integerBytes(log2Magnitude(denominatorOf(m(i, j))));
        }
    }
    return bytes;
}

// The solve's footprint holds its results at least, and the determinant's,
// which has no results to keep, is smaller.
TEST(Footprint, HoldsTheResultsAndTheDeterminantTakesLess) {
    for (const auto& [name, m] : cases()) {
        const Footprint f = footprint(m);
        EXPECT_LT(f.determinant, f.solve) << name;
        const Solution s = solve(m);
        if (!s.inverse) continue;
        EXPECT_GE(f.solve, bytesOf(s.inverse->adjugate) + bytesOf(s.inverse->inverse)) << name;
    }
}

TEST(Footprint, GrowsWithTheOrderAndWithTheEntries) {
    Footprint last{};
    for (int n = 1; n <= 40; ++n) {
        const Footprint f = footprint(hilbert(n));
        EXPECT_GT(f.determinant, last.determinant) << "order " << n;
        EXPECT_GT(f.solve, last.solve) << "order " << n;
        last = f;
    }
    std::mt19937 random(5);
    const Matrix m = randomMatrix(10, random, 4);
    last = {};
    for (const unsigned k : {0U, 10U, 100U, 1000U}) {
        const Footprint f = footprint(scaled(m, k));
        EXPECT_GT(f.determinant, last.determinant) << "times 10^" << k;
        EXPECT_GT(f.solve, last.solve) << "times 10^" << k;
        last = f;
    }
    EXPECT_EQ(footprint(Matrix{0}).solve, 0U);
}

// The texts' length is never under what printRows writes, digits counted
// at the powers of ten where their count changes.
TEST(CellTextBytes, AreAtLeastTheCellsTexts) {
    std::vector<Case> all = cases();
    all.push_back({"powers of ten", matrixOf({{"9", "10", "-99"},
                                              {"100", "-1000/999", "99999999999999999999"},
                                              {"100000000000000000000", "0", "-1/10"}})});
    for (const auto& [name, m] : all) {
        std::size_t length = 0;
        for (int i = 1; i <= m.order(); ++i) {
            for (int j = 1; j <= m.order(); ++j) length += text(m(i, j)).size();
        }
        EXPECT_GE(present::cellTextBytes(m), length) << name;
        EXPECT_LE(present::cellTextBytes(m),
                  3 * length + 3 * static_cast<std::size_t>(m.order() * m.order()))
            << name;
        EXPECT_GT(present::printBytes(m, 7), present::cellTextBytes(m)) << name;
    }
}

// A watcher that keeps every share it is told.
class Recorder final : public progress::Progress {
public:
    void advance(double share) noexcept override { shares.push_back(share); }
    void finish() noexcept override { ++finished; }
    std::vector<double> shares;
    int finished = 0;
};

void expectRisingToOne(const Recorder& r, const std::string& name) {
    ASSERT_FALSE(r.shares.empty()) << name;
    for (std::size_t k = 1; k < r.shares.size(); ++k)
        EXPECT_LE(r.shares[k - 1], r.shares[k]) << name << " share " << k;
    EXPECT_GE(r.shares.front(), 0.0) << name;
    EXPECT_EQ(r.shares.back(), 1.0) << name;
    EXPECT_EQ(r.finished, 1) << name;
}

TEST(ExactProgress, SharesRiseToOneAndTheWatchIsFinishedOnce) {
    for (const auto& [name, m] : cases()) {
        Recorder d, s;
        (void)determinant(m, {.progress = &d});
        expectRisingToOne(d, "determinant of " + name);
        (void)solve(m, {.progress = &s});
        expectRisingToOne(s, "solve of " + name);
    }
}

// The last step of the elimination touches no cell, so a share short of
// the end comes before the back substitution: the fraction-free solve's
// shares go on rising through it rather than jumping to 1. (At order 10
// the choice takes the multimodular solve, whose shares are its primes'.)
TEST(ExactProgress, TheBackSubstitutionHasItsShare) {
    Recorder r;
    (void)bareissSolve(hilbert(10), {.progress = &r});
    ASSERT_EQ(r.shares.size(), 21U);  // 10 pivots, 10 columns and the end
    EXPECT_LT(r.shares[9], 0.5);
    EXPECT_GT(r.shares[19], 0.9);
}

// The share of each piece of the elimination is its cells times the size
// of their numbers, which grows with the step: at order 4 the
// determinant's steps weigh 3²·1, 2²·2, 1²·3 and 0; the solve's 3·4·1,
// 2·4·2, 1·4·3 and 0, then four back-substitution columns of 4·3/2·4 + 4²
// each. Then the end, 1 again.
TEST(ExactProgress, SharesFollowTheCellsAndTheSizeOfTheirNumbers) {
    struct Row {
        const char* name;
        bool solves;
        std::vector<double> shares;
    };
    const Row rows[] = {
        {"determinant", false, {9.0 / 20, 17.0 / 20, 1, 1, 1}},
        {"solve",
         true,
         {12.0 / 200, 28.0 / 200, 40.0 / 200, 40.0 / 200, 80.0 / 200, 120.0 / 200, 160.0 / 200, 1,
          1}},
    };
    for (const Row& row : rows) {
        Recorder r;
        if (row.solves) {
            (void)solve(hilbert(4), {.progress = &r});
        } else {
            (void)determinant(hilbert(4), {.progress = &r});
        }
        ASSERT_EQ(r.shares.size(), row.shares.size()) << row.name;
        for (std::size_t k = 0; k < r.shares.size(); ++k)
            EXPECT_DOUBLE_EQ(r.shares[k], row.shares[k]) << row.name << " share " << k;
    }
}

// Threads only speed the work: a bound that holds fewer takes fewer, each
// helper with its stack and arena, and one that holds not even the
// caller's thread takes none. Rows at the edges: exactly enough, a byte short.
TEST(ThreadsThatFit, TakesAsManyAsTheBoundHolds) {
    const std::size_t bound = std::size_t{1} << 30, room = roomInMemory(bound);
    const std::size_t helper = helperThreadBytes(), scratch = std::size_t{1} << 20;
    struct Case {
        const char* name;
        std::size_t shared;
        unsigned wanted;
        unsigned threads;
    };
    for (const Case& c : std::vector<Case>{
             {"the caller's alone, exactly", room - scratch, 8, 1},
             {"not even the caller's", room - scratch + 1, 8, 0},
             {"two, exactly", room - 2 * scratch - helper, 8, 2},
             {"two a byte short", room - 2 * scratch - helper + 1, 8, 1},
             {"no more than wanted", 0, 3, 3},
             {"one wanted", 0, 1, 1},
         }) {
        EXPECT_EQ(threadsThatFit(c.shared, scratch, c.wanted, bound), c.threads) << c.name;
    }
    EXPECT_EQ(threadsThatFit(std::numeric_limits<std::size_t>::max(), 0, 2, bound), 0U);
    EXPECT_EQ(threadsThatFit(0, std::numeric_limits<std::size_t>::max(), 2, bound), 0U);
}

// The least bound under which the multimodular determinant of m answers
// on `threads` threads, by bisection: it declines below it before any work.
std::size_t leastBound(const Matrix& m, unsigned threads) {
    std::size_t low = 0, high = std::size_t{1} << 30;
    while (high - low > (std::size_t{1} << 10)) {
        const std::size_t mid = low + (high - low) / 2;
        if (modularDeterminant(m, {.memoryBound = mid, .threads = threads}))
            high = mid;
        else
            low = mid;
    }
    return high;
}

// A bound that holds the work on one thread holds it however many threads
// are asked for: they are fewer then, never a refusal, and the answer is
// the same. Order 120 is past the work where helpers start.
TEST(ThreadsThatFit, ABoundForOneThreadAnswersWhenMoreAreAsked) {
    std::mt19937 random(36);
    const Matrix m = randomMatrix(120, random, 1);
    const std::size_t one = leastBound(m, 1);
    const auto alone = modularDeterminant(m, {.memoryBound = one, .threads = 1});
    ASSERT_TRUE(alone);
    const auto asked = modularDeterminant(m, {.memoryBound = one, .threads = 4});
    ASSERT_TRUE(asked);
    EXPECT_EQ(text(*asked), text(*alone));
    EXPECT_EQ(text(*alone), text(bareissDeterminant(m, {})));
    EXPECT_EQ(leastBound(m, 4), one);
}

}  // namespace
}  // namespace exact
