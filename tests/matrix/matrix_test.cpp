// The matrix store's allocation, and the bit-exact copy and minor cut of the reference recursion.
#include "matrix/matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "tests/support/matrices.hpp"

namespace {

using testing_support::bitRows;
using testing_support::bits;
using testing_support::copyMatrix;
using testing_support::cutMinor;
using testing_support::fromBits;
using testing_support::matrixOf;

// Matrices whose entry at row i, column j is 10*i + j let the tests see where each cell ends up:
// 23 started in row 2, column 3. With them the tests check that a store has distinct cells for its
// indices, that a move hands over the storage, and that copying and cutting change the intended
// block. Row 0 and column 0 are not filled here, so a test that reads them must write them first.
mat::Matrix numbered(int n) {
    mat::Matrix m = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = static_cast<float>(10 * i + j);
    }
    return m;
}

// Every cell from (0, 0) to (n, n) exists; a sanitizer build reports a
// store that is one row or column short.
TEST(AllocMatrix, HoldsRowAndColumnZeroToN) {
    // Order 0 still has the one cell (0, 0).
    for (const int n : {0, 1, 3}) {
        mat::Matrix m = mat::allocMatrix(n);
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) m(i, j) = static_cast<float>(10 * i + j);
        }
        // These reads come after all writes, so overlapping cells show. With rows 3 cells apart at
        // order 3, (0, 3) and (1, 0) would coincide and m(0, 3) would read 10, not 3.
        EXPECT_EQ(m(n, n), static_cast<float>(11 * n)) << "order " << n;
        EXPECT_EQ(m(0, n), static_cast<float>(n)) << "order " << n;
    }
}

TEST(AllocMatrix, RefusesAnOrderBeyondMemoryInsteadOfCrashing) {
    EXPECT_THROW((void)mat::allocMatrix(2147483647), std::bad_alloc);
    EXPECT_THROW((void)mat::allocMatrix(2000000000), std::bad_alloc);
}

TEST(Matrix, MoveTakesTheCells) {
    mat::Matrix a = numbered(2);
    // The address is taken before the move; finding it again in b shows that the cells were handed
    // over, not copied.
    const float* cells = &a(1, 1);
    mat::Matrix b = std::move(a);
    EXPECT_EQ(&b(1, 1), cells);
    EXPECT_EQ(b(2, 1), 21.0f);
}

TEST(CopyMatrix, CopiesBitPatternsOfTheBlockOnly) {
    // A NaN is unequal even to itself, so the copy is compared as bits, which also checks the
    // payload and the sign of zero.
    const std::uint32_t quietNanWithPayload = 0x7fc01234u;
    mat::Matrix src = matrixOf({{-0.0f, fromBits(quietNanWithPayload)}, {fromBits(1u), 4.0f}});
    mat::Matrix dst = numbered(3);
    copyMatrix(dst, src, 2);
    EXPECT_EQ(bitRows(dst, 2), bitRows(src, 2));
    EXPECT_EQ(bits(dst(1, 1)), 0x80000000u);
    EXPECT_EQ(dst(3, 3), 33.0f) << "entries outside the block are not touched";
    EXPECT_EQ(dst(1, 3), 13.0f);
}

struct CutCase {
    int row, col;
    std::vector<std::vector<float>> minor;
    friend void PrintTo(const CutCase& c, std::ostream* out) {
        *out << "row " << c.row << " and column " << c.col << " cut from order 3";
    }
};

class CutMinorTest : public ::testing::TestWithParam<CutCase> {};

// The cut works in place and returns its own argument. The minor has order 2, so the third row and
// column are not compared.
TEST_P(CutMinorTest, LeavesTheMinorInTheTopLeftBlock) {
    const CutCase& c = GetParam();
    mat::Matrix m = numbered(3);
    mat::Matrix& same = cutMinor(m, 3, c.row, c.col);
    EXPECT_EQ(&same, &m);
    EXPECT_EQ(bitRows(m, 2), bitRows(matrixOf(c.minor), 2));
}

// The expected entries name their old places: cutting row 2 and column 2 brings 33 from (3, 3) to
// (2, 2).
INSTANTIATE_TEST_SUITE_P(EveryPosition, CutMinorTest,
                         ::testing::Values(CutCase{1, 1, {{22, 23}, {32, 33}}},
                                           CutCase{2, 2, {{11, 13}, {31, 33}}},
                                           CutCase{1, 3, {{21, 22}, {31, 32}}},
                                           CutCase{3, 1, {{12, 13}, {22, 23}}},
                                           CutCase{3, 3, {{11, 12}, {21, 22}}}));

// Compared at the full order 3, so the cut row and column must also keep their values.
TEST(CutMinor, LastRowAndColumnMoveNothing) {
    mat::Matrix m = numbered(3);
    cutMinor(m, 3, 3, 3);
    EXPECT_EQ(bitRows(m, 3), bitRows(numbered(3), 3));
}

}  // namespace
