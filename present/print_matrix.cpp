// The matrix printer: one line per row, plain or fraction cells.
#include "present/print_matrix.hpp"

#include <string>

#include "present/fixed.hpp"
#include "present/fraction.hpp"

namespace present {
namespace {

// Two decimals, right-aligned in seven characters, then a blank. A value
// wider than seven characters widens its cell; nothing is cut.
void printPlainCell(float entry, std::FILE* out) {
    std::fprintf(out, "%s ", fixed(static_cast<double>(entry), 7, 2).c_str());
}

// The fraction text and three blanks, without any width, so the columns of
// fraction cells do not line up. The text lives only as long as its cell.
void printFractionCell(float entry, std::FILE* out) {
    const std::string text = fractionText(static_cast<double>(entry), kFractionDenominator);
    std::fprintf(out, "%s   ", text.c_str());
}

}  // namespace

void printRows(const mat::Matrix& m, int n, bool asFractions, std::FILE* out) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (asFractions)
                printFractionCell(m(i, j), out);
            else
                printPlainCell(m(i, j), out);
        }
        std::fputs("\n", out);
    }
}

void printMatrix(const mat::Matrix& m, int n, bool asFractions, std::FILE* out) {
    printRows(m, n, asFractions, out);
    // The empty line that closes every matrix, even one without rows.
    std::fputs("\n", out);
}

}  // namespace present
