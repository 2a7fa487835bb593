// Writing polynomials: terms in descending powers, the cells and factors of the working, and
// matrices of them aligned by the columns a terminal shows.
#include "present/polynomial_text.hpp"

#include <algorithm>

#include "present/steps_layout.hpp"

namespace present {
namespace {

// "3λ^2", "λ", "(1/2)λ", "7": the magnitude of one term, its sign written apart.
std::string termText(const exact::Rational& magnitude, int power, std::string_view letter) {
    std::string out;
    const bool fraction = exact::denominatorOf(magnitude) != 1;
    if (power == 0) return exact::text(magnitude);
    if (fraction) {
        out = "(" + exact::text(magnitude) + ")";
    } else if (magnitude != 1) {
        out = exact::text(magnitude);
    }
    out += letter;
    if (power > 1) out += "^" + std::to_string(power);
    return out;
}

// The terms from power `from` down to `to` (step -1) or up (step 1), with
// the signs between them spaced or not.
std::string termsText(const exact::Polynomial& p, std::string_view letter, bool ascending,
                      bool spaced) {
    std::string out;
    const int last = p.degree();
    for (int k = 0; k <= last; ++k) {
        const int power = ascending ? k : last - k;
        const exact::Rational c = p.coefficient(power);
        if (exact::isZero(c)) continue;
        const bool negative = c < 0;
        const exact::Rational magnitude = negative ? exact::Rational{-c} : c;
        if (out.empty()) {
            if (negative) out += "-";
        } else {
            out += spaced ? (negative ? " - " : " + ") : (negative ? "-" : "+");
        }
        out += termText(magnitude, power, letter);
    }
    return out.empty() ? "0" : out;
}

// A number less a multiple of the letter, such as an entry of A - λI, is
// written number first: "2 - λ" rather than "-λ + 2".
bool numberFirst(const exact::Polynomial& p) {
    return p.degree() == 1 && !exact::isZero(p.coefficient(0)) && p.leading() < 0;
}

}  // namespace

std::string polynomialText(const exact::Polynomial& p, std::string_view letter) {
    return termsText(p, letter, false, true);
}

std::string polynomialCell(const exact::Polynomial& p, std::string_view letter) {
    return termsText(p, letter, numberFirst(p), false);
}

std::string polynomialFactor(const exact::Polynomial& p, std::string_view letter) {
    if (p.degree() <= 0) return factorText(p.coefficient(0));
    return "(" + termsText(p, letter, numberFirst(p), true) + ")";
}

std::size_t columnsOf(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

namespace {

struct CellGrid {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> widths;
};

CellGrid gridOf(const exact::PolynomialMatrix& m, std::string_view letter,
                std::size_t minCellWidth) {
    CellGrid grid{
        .rows = {},
        .widths = std::vector<std::size_t>(static_cast<std::size_t>(m.columns()), minCellWidth)};
    for (int i = 1; i <= m.rows(); ++i) {
        std::vector<std::string>& row = grid.rows.emplace_back();
        for (int j = 1; j <= m.columns(); ++j) {
            row.push_back(polynomialCell(m(i, j), letter));
            std::size_t& w = grid.widths[static_cast<std::size_t>(j - 1)];
            w = std::max(w, columnsOf(row.back()));
        }
    }
    return grid;
}

std::string padded(const std::string& cell, std::size_t width) {
    return std::string(width - columnsOf(cell), ' ') + cell;
}

}  // namespace

std::vector<std::string> polynomialRows(const exact::PolynomialMatrix& m, std::string_view letter,
                                        bool bars) {
    const CellGrid grid = gridOf(m, letter, 0);
    std::vector<std::string> lines;
    for (const std::vector<std::string>& row : grid.rows) {
        std::string line = bars ? "|" : "";
        for (std::size_t j = 0; j < row.size(); ++j)
            line += (j == 0 && bars ? " " : "  ") + padded(row[j], grid.widths[j]);
        lines.push_back(line + (bars ? " |" : ""));
    }
    return lines;
}

std::string polynomialEcho(const exact::PolynomialMatrix& m, std::string_view letter,
                           std::size_t minCellWidth) {
    const CellGrid grid = gridOf(m, letter, minCellWidth);
    std::string out;
    for (const std::vector<std::string>& row : grid.rows) {
        for (std::size_t j = 0; j < row.size(); ++j) out += padded(row[j], grid.widths[j]) + " ";
        out += "\n";
    }
    return out;
}

}  // namespace present
