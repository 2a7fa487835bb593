// Exact bytes of the matrix printer, plain and fraction cells.
#include "present/print_matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "matrix/matrix.hpp"
#include "tests/support/capture.hpp"
#include "tests/support/matrices.hpp"

namespace {

// Row 0, column 0 and one extra row and column around the printed block hold
// this, so a printer that reads outside rows and columns 1..n shows it.
constexpr float kOutside = 99.0f;

mat::Matrix matrixOf(std::initializer_list<std::initializer_list<float>> rows) {
    const int n = static_cast<int>(rows.size());
    mat::Matrix m = mat::allocMatrix(n + 1);
    for (int i = 0; i <= n + 1; ++i)
        for (int j = 0; j <= n + 1; ++j) m(i, j) = kOutside;
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (const float entry : row) m(i, j++) = entry;
        ++i;
    }
    return m;
}

// Everything printMatrix writes, byte for byte.
std::string printed(const mat::Matrix& m, int n, bool asFractions) {
    return testing_support::captured(
        [&](std::FILE* stream) { present::printMatrix(m, n, asFractions, stream); });
}

constexpr bool kPlain = false;
constexpr bool kFractions = true;

TEST(PrintMatrix, WorkedExampleInPlainCells) {
    const mat::Matrix m = matrixOf({{0.5f, -0.25f}, {3.0f, -0.0f}});
    EXPECT_EQ(printed(m, 2, kPlain), "   0.50   -0.25 \n   3.00   -0.00 \n\n");
}

TEST(PrintMatrix, WorkedExampleInFractionCells) {
    const mat::Matrix m = matrixOf({{0.5f, -0.25f}, {3.0f, -0.0f}});
    EXPECT_EQ(printed(m, 2, kFractions), "1/2   -1/4   \n3   0   \n\n");
}

TEST(PrintMatrix, OrderZeroAndBelowPrintOnlyTheClosingLineBreak) {
    const mat::Matrix noRows;  // any read of an entry would fault
    for (const int n : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(printed(noRows, n, kPlain), "\n");
        EXPECT_EQ(printed(noRows, n, kFractions), "\n");
    }
}

TEST(PrintMatrix, OrderOnePrintsOneCellThenTheEmptyLine) {
    const mat::Matrix m = matrixOf({{1.5f}});
    EXPECT_EQ(printed(m, 1, kPlain), "   1.50 \n\n");
    EXPECT_EQ(printed(m, 1, kFractions), "3/2   \n\n");
}

TEST(PrintMatrix, PlainCellsKeepTheSignOfZeroAndRoundTiesToEven) {
    const mat::Matrix m = matrixOf({{-0.0f, -0.004f}, {0.125f, 0.375f}});
    EXPECT_EQ(printed(m, 2, kPlain), "  -0.00   -0.00 \n   0.12    0.38 \n\n");
}

TEST(PrintMatrix, WideNumberWidensItsPlainCell) {
    const mat::Matrix m = matrixOf({{10000.0f, -1000.0f}, {1.0f, -1.0f}});
    EXPECT_EQ(printed(m, 2, kPlain), "10000.00 -1000.00 \n   1.00   -1.00 \n\n");
}

TEST(PrintMatrix, FractionCellsWithoutWidthAndWithoutAFraction) {
    const mat::Matrix m = matrixOf({{0.6667f, 0.1f}, {-2.75f, 0.0001f}});
    EXPECT_EQ(printed(m, 2, kFractions), "n/a   1/10   \n-11/4   1/10000   \n\n");
}

TEST(PrintMatrix, NonFiniteCells) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const mat::Matrix m = matrixOf({{inf, -inf}, {nan, std::copysign(nan, -1.0f)}});
    EXPECT_EQ(printed(m, 2, kPlain), "    inf    -inf \n    nan    -nan \n\n");
    EXPECT_EQ(printed(m, 2, kFractions), "n/a   n/a   \nn/a   n/a   \n\n");
}

// The rows alone, as the determinant program echoes its matrix: the same
// cells without the closing empty line, and nothing at all without rows.
TEST(PrintRows, TheBlockWithoutItsClosingLine) {
    const auto rows = [](const mat::Matrix& m, int n, bool asFractions) {
        return testing_support::captured(
            [&](std::FILE* stream) { present::printRows(m, n, asFractions, stream); });
    };
    const mat::Matrix m = matrixOf({{0.5f, -0.25f}, {3.0f, -0.0f}});
    EXPECT_EQ(rows(m, 2, kPlain), "   0.50   -0.25 \n   3.00   -0.00 \n");
    EXPECT_EQ(rows(m, 2, kFractions), "1/2   -1/4   \n3   0   \n");
    const mat::Matrix noRows;
    EXPECT_EQ(rows(noRows, 0, kPlain), "");
    EXPECT_EQ(rows(noRows, -1, kPlain), "");
}

}  // namespace
