// The table-driven determinant and inverse against the plain recursion, bit for
// bit, on many matrices built to provoke rounding, cancellation and overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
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

class ExpansionProperty : public ::testing::TestWithParam<Budget> {};

TEST_P(ExpansionProperty, DeterminantMatchesTheRecursion) {
    const Budget b = GetParam();
    for (int k = 0; k < b.determinants; ++k) {
        const unsigned seed = static_cast<unsigned>(1000 * b.order + k);
        const mat::Matrix m = MatrixMaker{seed}.make(b.order);
        EXPECT_TRUE(sameResult(mat::determinant(m, b.order), reference::determinant(m, b.order)))
            << "seed " << seed;
    }
}

TEST_P(ExpansionProperty, InverseMatchesTheRecursion) {
    const Budget b = GetParam();
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    for (int k = 0; k < b.inverses; ++k) {
        const unsigned seed = static_cast<unsigned>(7000 + 1000 * b.order + k);
        const mat::Matrix m = MatrixMaker{seed}.make(b.order);
        const auto fast = mat::inverse(m, b.order, sink);
        const auto slow = reference::inverse(m, b.order);
        ASSERT_EQ(fast.has_value(), slow.has_value()) << "seed " << seed;
        for (int i = 1; fast && i <= b.order; ++i) {
            for (int j = 1; j <= b.order; ++j) {
                EXPECT_TRUE(sameResult((*fast)(i, j), (*slow)(i, j)))
                    << "seed " << seed << " entry " << i << "," << j;
            }
        }
    }
    std::fclose(sink);
}

INSTANTIATE_TEST_SUITE_P(Orders, ExpansionProperty, ::testing::ValuesIn(kBudgets),
                         [](const auto& info) {
                             return "Order" + std::to_string(info.param.order);
                         });

}  // namespace
