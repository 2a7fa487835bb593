// Whole matrices through the table-driven expansion on both rounding paths:
// the determinant, every sub-determinant on the way, and the minors of the
// inverse, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "matrix/determinant.hpp"
#include "matrix/running_sum.hpp"
#include "tests/rounding/exact_sum.hpp"
#include "tests/support/bits.hpp"
#include "tests/support/matrices.hpp"
#include "tests/support/reference.hpp"

namespace {

using reference::Step;
using testing_support::bits;
// An order-n matrix, row by row from 0.
using Square = std::vector<float>;

mat::Matrix matrixOf(const Square& entries, int n) {
    mat::Matrix m = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            m(i, j) = entries[static_cast<std::size_t>((i - 1) * n + j - 1)];
    }
    return m;
}

// The determinant and then the determinant of m without row i and column j
// for every i and j: every number the inverse is made of, before the signs
// and the division, which are exact or correctly rounded on every processor.
// Each by the plain cofactor expansion with the given rounding step.
std::vector<std::uint32_t> inverseParts(const Square& entries, int n, Step step) {
    const mat::Matrix m = matrixOf(entries, n);
    std::vector<std::uint32_t> out{bits(reference::determinant(m, n, step))};
    mat::Matrix scratch = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            testing_support::copyMatrix(scratch, m, n);
            out.push_back(bits(
                reference::determinant(testing_support::cutMinor(scratch, n, i, j), n - 1, step)));
        }
    }
    return out;
}

mat::Matrix matrixOfBits(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mat::Matrix m = mat::allocMatrix(2);
    m(1, 1) = testing_support::fromBits(a);
    m(1, 2) = testing_support::fromBits(b);
    m(2, 1) = testing_support::fromBits(c);
    m(2, 2) = testing_support::fromBits(d);
    return m;
}

// The determinant of an order-2 matrix step by step: +d*a from +0, then -c*b.
template <typename Rounding>
float byTwoSteps(const mat::Matrix& m, Rounding step) {
    return step(step(+0.0f, m(2, 2), m(1, 1), false), m(2, 1), m(1, 2), true);
}

struct IssueMatrix {
    const char* name;
    std::uint32_t a, b, c, d;  // rows a b / c d
    std::uint32_t determinant;
    std::uint32_t singleRounding;  // what one rounding to a float would give
};

constexpr IssueMatrix kIssueMatrices[] = {
    {"rows 1.0000001 5.9604638e-08 / 1.0000001 1", 0x3f800001, 0x337ffffe, 0x3f800001, 0x3f800000,
     0x3f800000, 0x3f800001},
    {"rows 3.4028235e38 -2251799545249792 / 4503600164241408 1", 0x7f7fffff, 0xd8fffffe, 0x59800001,
     0x3f800000, 0x7f800000, 0x7f7fffff},
};

TEST(RoundingWholeMatrix, MatricesThatOneRoundingGetsWrongGiveTheX87Bits) {
    for (const IssueMatrix& im : kIssueMatrices) {
        SCOPED_TRACE(im.name);
        const mat::Matrix m = matrixOfBits(im.a, im.b, im.c, im.d);
        const auto exactly = [](int firstBits) {
            return [firstBits](float s, float minor, float entry, bool subtract) {
                return exact::addTerm(s, minor, entry, subtract, firstBits);
            };
        };
        EXPECT_EQ(bits(byTwoSteps(m, exactly(0))), im.singleRounding);
        EXPECT_EQ(bits(byTwoSteps(m, exactly(64))), im.determinant);
        EXPECT_EQ(bits(byTwoSteps(m, mat::rounding::software)), im.determinant);
        EXPECT_EQ(bits(mat::determinant(m, 2)), im.determinant) << mat::rounding::kPath;
#if KAVREL_HAS_X87_EXTENDED
        EXPECT_EQ(bits(byTwoSteps(m, mat::rounding::extended)), im.determinant);
#endif
    }
}

// Random matrices of several kinds: short decimals, full-precision values,
// rows of very different scales, and a last row that nearly repeats the first.
class MatrixMaker {
public:
    explicit MatrixMaker(std::uint32_t seed) : random_(seed) {}

    Square make(int n) {
        Square m;
        const int kind = pick(0, 3);
        for (int i = 0; i < n; ++i) {
            const float scale = kind == 2 ? std::ldexp(1.0f, pick(-60, 60)) : 1.0f;
            for (int j = 0; j < n; ++j) m.push_back(scale * entry(kind));
        }
        if (kind == 3) {
            // The last row nearly repeats the first: the terms cancel.
            const float factor = entry(1);
            for (int j = 0; j < n; ++j) {
                m[static_cast<std::size_t>((n - 1) * n + j)] =
                    m[static_cast<std::size_t>(j)] * factor + entry(0) * 1e-6f;
            }
        }
        return m;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    float entry(int kind) {
        if (kind == 0) return static_cast<float>(pick(-99, 99)) / (pick(0, 1) ? 10.0f : 100.0f);
        return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
    }

    std::mt19937 random_;
};

float exactStep(float sum, float minor, float entry, bool subtract) {
    return exact::addTerm(sum, minor, entry, subtract);
}

// On every processor: the software path against the exact model, on fewer
// and smaller matrices, as the model is slow.
TEST(RoundingWholeMatrix, SoftwareMatchesTheExactModelOnWholeMatrices) {
    MatrixMaker maker{13};
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + trial % 4;
        const Square m = maker.make(n);
        ASSERT_EQ(inverseParts(m, n, mat::rounding::software), inverseParts(m, n, exactStep))
            << "matrix " << trial << " of order " << n;
    }
}

#if KAVREL_HAS_X87_EXTENDED

TEST(RoundingWholeMatrix, BothPathsGiveTheSameDeterminantAndMinors) {
    MatrixMaker maker{11};
    int nonZero = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 2 + trial % 5;
        const Square m = maker.make(n);
        const auto parts = inverseParts(m, n, mat::rounding::software);
        ASSERT_EQ(parts, inverseParts(m, n, mat::rounding::extended))
            << "matrix " << trial << " of order " << n;
        if (parts[0] != 0 && parts[0] != 0x80000000) ++nonZero;
    }
    EXPECT_GT(nonZero, 1000);
}

#endif

}  // namespace
