// Laying out the steps' numbers: factors, blocks aligned in columns, and bands of determinants.
#include "present/steps_layout.hpp"

#include <algorithm>

namespace present {
namespace {

// Every cell's text, row by row, and each column's width.
struct Cells {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> widths;
};

template <class Source>
Cells cellsOf(const Source& source, int rows, int columns) {
    Cells cells{std::vector<std::vector<std::string>>(static_cast<std::size_t>(rows)),
                std::vector<std::size_t>(static_cast<std::size_t>(columns), 0)};
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            std::string cell = exact::text(source(i, j));
            std::size_t& width = cells.widths[static_cast<std::size_t>(j - 1)];
            width = std::max(width, cell.size());
            cells.rows[static_cast<std::size_t>(i - 1)].push_back(std::move(cell));
        }
    }
    return cells;
}

// Cell j of a row, right-aligned in its column's width, after `gap`.
void appendCell(std::string& line, const Cells& cells, const std::vector<std::string>& row,
                std::size_t j, std::string_view gap) {
    line += gap;
    line.append(cells.widths[j] - row[j].size(), ' ');
    line += row[j];
}

std::vector<std::string> alignedRows(const Cells& cells, int split) {
    std::vector<std::string> lines;
    for (const auto& row : cells.rows) {
        std::string line;
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (split > 0 && j == static_cast<std::size_t>(split)) line += "  |";
            appendCell(line, cells, row, j, "  ");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void padTo(std::string& line, std::size_t width) {
    if (line.size() < width) line.append(width - line.size(), ' ');
}

}  // namespace

std::string factorText(const exact::Rational& q) {
    std::string digits = exact::text(q);
    if (q >= 0 && exact::denominatorOf(q) == 1) return digits;
    return "(" + digits + ")";
}

std::vector<std::string> blockRows(const exact::Block& b, int split) {
    return alignedRows(cellsOf(b, b.rows(), b.columns()), split);
}

std::vector<std::string> blockRows(const exact::Matrix& m) {
    return alignedRows(cellsOf(m, m.order(), m.order()), 0);
}

void Band::text(std::string_view words) {
    lines_.front() += words;
}

void Band::matrix(const exact::Matrix& m) {
    const Cells cells = cellsOf(m, m.order(), m.order());
    if (lines_.size() < cells.rows.size()) lines_.resize(cells.rows.size());
    std::size_t start = 0;
    for (const std::string& line : lines_) start = std::max(start, line.size());
    for (std::size_t i = 0; i < cells.rows.size(); ++i) {
        std::string& line = lines_[i];
        padTo(line, start);
        line += '|';
        for (std::size_t j = 0; j < cells.widths.size(); ++j)
            appendCell(line, cells, cells.rows[i], j, " ");
        line += " |";
    }
}

void Band::appendTo(std::string& out) const {
    for (const std::string& line : lines_) {
        out.append(line, 0, line.find_last_not_of(' ') + 1);
        out += '\n';
    }
}

}  // namespace present
