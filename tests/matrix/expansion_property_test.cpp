// The table-driven determinant and inverse against the plain recursion, bit for
// bit, on many matrices built to provoke rounding, cancellation and overflow:
// on 1, 2, 3 and 8 threads, and with each rounding step this processor has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <random>
#include <string>

#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
#include "matrix/minor_tables.hpp"
#include "matrix/running_sum.hpp"
#include "tests/support/matrices.hpp"
#include "tests/support/reference.hpp"

namespace {

using testing_support::bits;
using testing_support::fromBits;

// Two results agree when their bits do; two NaNs agree whatever their payloads.
::testing::AssertionResult sameResult(float fast, float slow) {
    if (bits(fast) == bits(slow) || (std::isnan(fast) && std::isnan(slow))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hex << "fast " << bits(fast) << " (" << fast
                                         << ") vs reference " << bits(slow) << " (" << slow << ")";
}

enum class Kind { smallInteger, decimal, huge, tiny, subnormal, signedZero, anyFinite };

class MatrixMaker {
public:
    explicit MatrixMaker(unsigned seed) : random_(seed) {}

    // A random matrix of one of several families; the seed names it in failures.
    mat::Matrix make(int n) {
        mat::Matrix m = mat::allocMatrix(n);
        switch (pick(5)) {
            case 0:
                fill(m, n, [&] { return entry(Kind::smallInteger); });
                break;
            case 1:
                fill(m, n, [&] { return entry(Kind::decimal); });
                break;
            case 2:
                fill(m, n, [&] { return entry(static_cast<Kind>(pick(7))); });
                break;
            case 3:
                permutation(m, n);
                break;
            default:
                withDependentRow(m, n);
                break;
        }
        return m;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    float entry(Kind kind) {
        const float sign = pick(2) == 0 ? 1.0f : -1.0f;
        switch (kind) {
            case Kind::smallInteger:
                return static_cast<float>(pick(9) - 4);
            case Kind::decimal:
                return sign * static_cast<float>(pick(100)) / (pick(2) ? 10.0f : 100.0f);
            case Kind::huge:
                return sign * static_cast<float>(1 + pick(9)) * 1e30f;
            case Kind::tiny:
                return sign * static_cast<float>(1 + pick(9)) * 1e-30f;
            case Kind::subnormal:
                return sign * fromBits(static_cast<std::uint32_t>(1 + pick(0x7fffff)));
            case Kind::signedZero:
                return sign * 0.0f;
            case Kind::anyFinite:
                break;
        }
        const auto exponent = static_cast<std::uint32_t>(pick(254));
        const auto significand = static_cast<std::uint32_t>(pick(1 << 23));
        return sign * fromBits(exponent << 23 | significand);
    }

    template <class Entry>
    static void fill(mat::Matrix& m, int n, Entry next) {
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) m(i, j) = next();
        }
    }

    void permutation(mat::Matrix& m, int n) {
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = k + 1;
        std::shuffle(order.begin(), order.end(), random_);
        fill(m, n, [] { return 0.0f; });
        for (int i = 1; i <= n; ++i) m(i, order[static_cast<std::size_t>(i - 1)]) = 1.0f;
    }

    // Exactly singular in real arithmetic: one row is a multiple of another,
    // so the terms cancel and the rounding decides the result.
    void withDependentRow(mat::Matrix& m, int n) {
        fill(m, n, [&] { return entry(pick(2) ? Kind::decimal : Kind::smallInteger); });
        if (n < 2) return;
        const int from = 1 + pick(n), to = 1 + pick(n);
        const float factor = entry(Kind::decimal);
        for (int j = 1; j <= n; ++j) m(to, j) = m(from, j) * factor;
    }

    std::mt19937 random_;
};

// Thread counts that split every size's sets differently: one thread, an even
// and an odd share, and more threads than there are pieces of small sizes.
// Matrices take them in turn (starting threads costs more than a small
// matrix), so every count meets every family and order.
constexpr unsigned kThreadCounts[] = {1, 2, 3, 8};

unsigned threadsFor(int k) {
    return kThreadCounts[static_cast<std::size_t>(k) % std::size(kThreadCounts)];
}

using mat::expansion::AddTermFn;

struct Rounding {
    const char* name;
    AddTermFn step;
};

// Both steps wherever the processor has the x87 format; the software one everywhere.
constexpr Rounding kRoundings[] = {
#if KAVREL_HAS_X87_EXTENDED
    {"extended", mat::rounding::extended},
#endif
    {"software", mat::rounding::software},
};

// The determinant through the tables with the given rounding step (order >= 2).
template <AddTermFn step>
float tableDeterminant(const mat::Matrix& m, int n, const mat::Options& options) {
    using Tables = mat::MinorTables<step>;
    return Tables{m, n, Tables::Use::determinant, options}.determinant();
}

// Every minor of m (row-major), through the tables with the given step.
template <AddTermFn step>
std::vector<float> tableMinors(const mat::Matrix& m, int n, const mat::Options& options) {
    using Tables = mat::MinorTables<step>;
    Tables tables{m, n, Tables::Use::minors, options};
    std::vector<float> minors;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) minors.push_back(tables.minor(i, j));
    }
    return minors;
}

using DeterminantFn = float (*)(const mat::Matrix&, int, const mat::Options&);
using MinorsFn = std::vector<float> (*)(const mat::Matrix&, int, const mat::Options&);

DeterminantFn determinantBy(AddTermFn step) {
#if KAVREL_HAS_X87_EXTENDED
    if (step == mat::rounding::extended) return tableDeterminant<mat::rounding::extended>;
#endif
    return tableDeterminant<mat::rounding::software>;
}

MinorsFn minorsBy(AddTermFn step) {
#if KAVREL_HAS_X87_EXTENDED
    if (step == mat::rounding::extended) return tableMinors<mat::rounding::extended>;
#endif
    return tableMinors<mat::rounding::software>;
}

// Every minor of m by the plain recursion, row-major.
std::vector<float> referenceMinors(const mat::Matrix& m, int n) {
    std::vector<float> minors;
    mat::Matrix scratch = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            testing_support::copyMatrix(scratch, m, n);
            minors.push_back(
                reference::determinant(testing_support::cutMinor(scratch, n, i, j), n - 1));
        }
    }
    return minors;
}

struct Budget {
    int order;
    int determinants;
    int inverses;
    friend void PrintTo(const Budget& b, std::ostream* out) {
        *out << "order " << b.order << ": " << b.determinants << " determinants, " << b.inverses
             << " inverses";
    }
};

// Few large matrices: the reference's cost grows with n!.
constexpr Budget kBudgets[] = {{0, 20, 20},   {1, 200, 200}, {2, 800, 400}, {3, 800, 400},
                               {4, 800, 300}, {5, 500, 200}, {6, 500, 300}, {7, 300, 100},
                               {8, 100, 30},  {9, 30, 8}};

// Orders 0 and 1 have a determinant and an inverse but no tables of minors.
constexpr std::size_t kFirstTableOrder = 2;

class ExpansionProperty : public ::testing::TestWithParam<Budget> {};
class TableProperty : public ::testing::TestWithParam<Budget> {};

TEST_P(ExpansionProperty, DeterminantMatchesTheRecursion) {
    const Budget b = GetParam();
    for (int k = 0; k < b.determinants; ++k) {
        const unsigned seed = static_cast<unsigned>(1000 * b.order + k);
        const mat::Matrix m = MatrixMaker{seed}.make(b.order);
        const float slow = reference::determinant(m, b.order);
        const unsigned threads = threadsFor(k);
        const mat::Options options{.threads = threads};
        EXPECT_TRUE(sameResult(mat::determinant(m, b.order, options), slow))
            << "seed " << seed << ", " << threads << " threads";
        for (const Rounding& r : kRoundings) {
            if (b.order < 2) continue;
            EXPECT_TRUE(sameResult(determinantBy(r.step)(m, b.order, options), slow))
                << "seed " << seed << ", " << threads << " threads, " << r.name;
        }
    }
}

TEST_P(ExpansionProperty, InverseMatchesTheRecursion) {
    const Budget b = GetParam();
    for (int k = 0; k < b.inverses; ++k) {
        const unsigned seed = static_cast<unsigned>(7000 + 1000 * b.order + k);
        const mat::Matrix m = MatrixMaker{seed}.make(b.order);
        const auto slow = reference::inverse(m, b.order);
        const unsigned threads = threadsFor(k);
        const mat::Solution solution = mat::solve(m, b.order, {.threads = threads});
        EXPECT_TRUE(sameResult(solution.determinant, reference::determinant(m, b.order)))
            << "seed " << seed << ", " << threads << " threads: the solution's determinant";
        const auto& fast = solution.inverse;
        ASSERT_EQ(fast.has_value(), slow.has_value()) << "seed " << seed;
        for (int i = 1; fast && i <= b.order; ++i) {
            for (int j = 1; j <= b.order; ++j) {
                EXPECT_TRUE(sameResult(fast->inverse(i, j), (*slow)(i, j)))
                    << "seed " << seed << ", " << threads << " threads, entry " << i << "," << j;
            }
        }
    }
}

// The minors before their signs and the division, with each rounding step:
// the inverse above takes only the build's own step.
TEST_P(TableProperty, MinorsMatchTheRecursionWithEachRounding) {
    const Budget b = GetParam();
    for (int k = 0; k < b.inverses; ++k) {
        const unsigned seed = static_cast<unsigned>(13000 + 1000 * b.order + k);
        const mat::Matrix m = MatrixMaker{seed}.make(b.order);
        const std::vector<float> slow = referenceMinors(m, b.order);
        int turn = k;
        for (const Rounding& r : kRoundings) {
            const unsigned threads = threadsFor(turn++);
            const std::vector<float> fast = minorsBy(r.step)(m, b.order, {.threads = threads});
            ASSERT_EQ(fast.size(), slow.size());
            for (std::size_t at = 0; at < fast.size(); ++at) {
                EXPECT_TRUE(sameResult(fast[at], slow[at]))
                    << "seed " << seed << ", " << threads << " threads, " << r.name << ", minor "
                    << at;
            }
        }
    }
}

// Threads that cannot be started (as under a process limit) leave their share
// to the threads that did start: the same bits, no hang.
TEST(ExpansionThreads, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
    const int n = 12;
    const mat::Matrix m = MatrixMaker{42}.make(n);
    const mat::Matrix d = MatrixMaker{43}.make(n);
    const float alone = mat::determinant(d, n, {.threads = 1});
    const auto inverseAlone = mat::inverse(m, n, {.threads = 1});
    ASSERT_TRUE(inverseAlone.has_value());
    for (const unsigned startable : {0u, 1u, 2u}) {
        const mat::Options options{.threads = 4, .startableHelpers = startable};
        EXPECT_EQ(bits(mat::determinant(d, n, options)), bits(alone)) << startable;
        const auto inv = mat::inverse(m, n, options);
        ASSERT_TRUE(inv.has_value());
        EXPECT_EQ(testing_support::bitRows(inv->inverse, n),
                  testing_support::bitRows(inverseAlone->inverse, n))
            << startable << " helpers started";
    }
}

std::string orderName(const ::testing::TestParamInfo<Budget>& info) {
    return "Order" + std::to_string(info.param.order);
}

INSTANTIATE_TEST_SUITE_P(Orders, ExpansionProperty, ::testing::ValuesIn(kBudgets), orderName);
INSTANTIATE_TEST_SUITE_P(Orders, TableProperty,
                         ::testing::ValuesIn(std::begin(kBudgets) + kFirstTableOrder,
                                             std::end(kBudgets)),
                         orderName);

}  // namespace
