// Printing an exact matrix with columns as wide as their widest cell.
#include "present/exact_cells.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "exact/estimate.hpp"

namespace present {
namespace {

using exact::Integer;
using exact::Rational;

// The last denominator written, with its digits.
struct Denominator {
    Integer value;
    std::string digits;
};

// The text of q at the end of texts.
void appendCell(std::string& texts, const Rational& q, Denominator& last) {
    exact::appendText(texts, exact::numeratorOf(q));
    const Integer& den = exact::denominatorOf(q);
    if (den == 1) return;
    if (last.digits.empty() || den != last.value) {
        last.value = den;
        last.digits.clear();
        exact::appendText(last.digits, den);
    }
    texts += '/';
    texts += last.digits;
}

}  // namespace

void printExactRows(const exact::Matrix& m, std::FILE* out) {
    const int n = m.order();
    // Every cell's text in one string, cell c ending at ends[c].
    // Room for all of them at once: grown by doubling, the string would
    // take up to three times its length while it moves.
    std::string texts;
    texts.reserve(exact::cellTextBytes(m));
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    std::vector<std::size_t> widths(static_cast<std::size_t>(n), kExactMinCellWidth);
    // The cells of an inverse mostly share one denominator: its digits are
    // made once and copied after that.
    Denominator denominator;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::size_t start = texts.size();
            appendCell(texts, m(i, j), denominator);
            ends.push_back(texts.size());
            std::size_t& width = widths[static_cast<std::size_t>(j - 1)];
            width = std::max(width, texts.size() - start);
        }
    }
    std::size_t cell = 0, start = 0;
    std::string row;
    for (int i = 1; i <= n; ++i) {
        row.clear();
        for (const std::size_t width : widths) {
            const std::size_t length = ends[cell] - start;
            row.append(width - length, ' ');
            row.append(texts, start, length);
            row += ' ';
            start = ends[cell++];
        }
        row += '\n';
        std::fwrite(row.data(), 1, row.size(), out);
    }
}

}  // namespace present
