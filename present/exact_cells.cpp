// Printing an exact matrix with columns as wide as their widest cell.
#include "present/exact_cells.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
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

// Every cell's text in one string, cell c ending at ends[c], row by row.
struct Texts {
    const std::string& texts;
    const std::vector<std::size_t>& ends;
    const std::vector<std::size_t>& widths;
    const std::vector<std::size_t>& apart;  // blanks more before a column after another
    int order;
};

// Columns [from, to) of every row, each cell right-aligned and followed by a
// blank, and after the first its blanks apart.
void printColumns(const Texts& all, std::size_t from, std::size_t to, std::FILE* out) {
    const auto n = static_cast<std::size_t>(all.order);
    std::string row;
    for (std::size_t i = 0; i < n; ++i) {
        row.clear();
        for (std::size_t j = from; j < to; ++j) {
            const std::size_t cell = i * n + j;
            const std::size_t start = cell == 0 ? 0 : all.ends[cell - 1];
            const std::size_t length = all.ends[cell] - start;
            if (j > from) row.append(all.apart[j], ' ');
            row.append(all.widths[j] - length, ' ');
            row.append(all.texts, start, length);
            row += ' ';
        }
        row += '\n';
        std::fwrite(row.data(), 1, row.size(), out);
    }
}

// Every row whole when it fits in `width` (0: no limit), else as many whole
// columns in each group as fit, at least one, under "Columns a to b:".
void printGroups(const Texts& all, std::size_t width, std::FILE* out) {
    const std::vector<std::size_t>& widths = all.widths;
    // Column j's room after column `first`.
    const auto room = [&](std::size_t j, std::size_t first) {
        return widths[j] + 1 + (j > first ? all.apart[j] : 0);
    };
    std::size_t whole = 0;
    for (std::size_t j = 0; j < widths.size(); ++j) whole += room(j, 0);
    if (width == 0 || whole <= width) {
        printColumns(all, 0, widths.size(), out);
        return;
    }
    for (std::size_t from = 0; from < widths.size();) {
        std::size_t to = from + 1, used = room(from, from);
        while (to < widths.size() && used + room(to, from) <= width) used += room(to++, from);
        const std::string heading =
            "Columns " + std::to_string(from + 1) + " to " + std::to_string(to) + ":\n";
        std::fwrite(heading.data(), 1, heading.size(), out);
        printColumns(all, from, to, out);
        from = to;
    }
}

// Digits of |x| in base 10, at least.
double digitsOf(const Integer& x) {
    return exact::isZero(x) ? 1 : std::floor(exact::log2Magnitude(x) * std::log10(2.0)) + 2;
}

// The length of q's text as appendCell writes it, at least: the sign, the
// numerator, and "/" and the denominator unless it is 1.
double cellDigits(const Rational& q) {
    const Integer& den = exact::denominatorOf(q);
    return 1 + digitsOf(exact::numeratorOf(q)) + (den == 1 ? 0 : 1 + digitsOf(den));
}

std::size_t saturated(double bytes) noexcept {
    constexpr auto kMost = static_cast<double>(std::numeric_limits<std::size_t>::max());
    return bytes >= kMost ? std::numeric_limits<std::size_t>::max()
                          : static_cast<std::size_t>(bytes);
}

}  // namespace

std::size_t cellTextBytes(const exact::Matrix& m) {
    double bytes = 0;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) bytes += cellDigits(m(i, j));
    }
    return saturated(bytes);
}

std::size_t printBytes(const exact::Matrix& m, std::size_t minCellWidth) {
    // A product of two of the largest numbers with the big-number library's
    // temporaries: this many of the largest numbers, as for the engine.
    constexpr double kTemporaries = 8;
    const auto n = static_cast<std::size_t>(m.order());
    double largest = 0, row = 0;
    for (int j = 1; j <= m.order(); ++j) {
        auto widest = static_cast<double>(minCellWidth);
        for (int i = 1; i <= m.order(); ++i) {
            const Rational& q = m(i, j);
            widest = std::max(widest, cellDigits(q));
            largest = std::max({largest, exact::log2Magnitude(exact::numeratorOf(q)),
                                exact::log2Magnitude(exact::denominatorOf(q))});
        }
        row += widest + 2;  // the blanks before and after each cell
    }
    // The texts (one string), where each cell ends (`ends`), one row and
    // the conversion of the largest number.
    const auto ends = static_cast<double>(n * n * sizeof(std::size_t));
    return saturated(static_cast<double>(cellTextBytes(m)) + ends + row +
                     kTemporaries * static_cast<double>(exact::integerBytes(largest)));
}

void printExactRows(const exact::Matrix& m, std::FILE* out, std::size_t width) {
    const int n = m.order();
    // Every cell's text in one string, cell c ending at ends[c].
    // Room for all of them at once: grown by doubling, the string would
    // take up to three times its length while it moves.
    std::string texts;
    texts.reserve(cellTextBytes(m));
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    std::vector<std::size_t> widths(static_cast<std::size_t>(n), kExactMinCellWidth);
    std::vector<std::size_t> longest(static_cast<std::size_t>(n), 0);
    // The cells of an inverse mostly share one denominator: its digits are
    // made once and copied after that.
    Denominator denominator;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::size_t start = texts.size();
            appendCell(texts, m(i, j), denominator);
            ends.push_back(texts.size());
            std::size_t& widest = widths[static_cast<std::size_t>(j - 1)];
            widest = std::max(widest, texts.size() - start);
            std::size_t& most = longest[static_cast<std::size_t>(j - 1)];
            most = std::max(most, texts.size() - start);
        }
    }
    // A column whose longest cell fills it takes a blank more after
    // another column: "1234567  1/22222", never the mixed number
    // "1234567 1/22222".
    std::vector<std::size_t> apart(static_cast<std::size_t>(n), 0);
    for (std::size_t j = 0; j < apart.size(); ++j) apart[j] = longest[j] >= widths[j] ? 1 : 0;
    printGroups({.texts = texts, .ends = ends, .widths = widths, .apart = apart, .order = n}, width,
                out);
}

}  // namespace present
