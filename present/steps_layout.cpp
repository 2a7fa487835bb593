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

// The columns [from, to) of every row, with the bar before column `split`
// (counted from 0) where it falls among them.
void appendColumns(std::vector<std::string>& lines, const Cells& cells, int split, std::size_t from,
                   std::size_t to) {
    for (const auto& row : cells.rows) {
        std::string line;
        for (std::size_t j = from; j < to; ++j) {
            if (split > 0 && j == static_cast<std::size_t>(split)) line += "  |";
            appendCell(line, cells, row, j, "  ");
        }
        lines.push_back(std::move(line));
    }
}

// The width column j takes in a row, its bar included.
std::size_t columnWidth(const Cells& cells, int split, std::size_t j) {
    const bool bar = split > 0 && j == static_cast<std::size_t>(split);
    return cells.widths[j] + 2 + (bar ? 3 : 0);
}

// "Columns 7 to 12:", also for a group of one column, which "Column 7:"
// would make read as a pivot column of the row working.
std::string groupHeading(std::size_t from, std::size_t to) {
    return "Columns " + std::to_string(from + 1) + " to " + std::to_string(to) + ":";
}

std::vector<std::string> alignedRows(const Cells& cells, int split, std::size_t width) {
    std::vector<std::string> lines;
    const std::size_t columns = cells.widths.size();
    std::size_t whole = 0;
    for (std::size_t j = 0; j < columns; ++j) whole += columnWidth(cells, split, j);
    if (width == 0 || whole <= width) {
        appendColumns(lines, cells, split, 0, columns);
        return lines;
    }
    // As many whole columns in each group as fit, at least one.
    for (std::size_t from = 0; from < columns;) {
        std::size_t to = from + 1, used = columnWidth(cells, split, from);
        while (to < columns && used + columnWidth(cells, split, to) <= width)
            used += columnWidth(cells, split, to++);
        lines.push_back(groupHeading(from, to));
        appendColumns(lines, cells, split, from, to);
        from = to;
    }
    return lines;
}

void padTo(std::string& line, std::size_t width) {
    if (line.size() < width) line.append(width - line.size(), ' ');
}

std::size_t leadingBlanks(const std::vector<std::string>& lines) {
    std::size_t blanks = std::string::npos;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        blanks = std::min(blanks, std::min(line.find_first_not_of(' '), line.size()));
    }
    return blanks == std::string::npos ? 0 : blanks;
}

}  // namespace

std::string factorText(const exact::Rational& q) {
    std::string digits = exact::text(q);
    if (q >= 0 && exact::denominatorOf(q) == 1) return digits;
    return "(" + digits + ")";
}

std::vector<std::string> blockRows(const exact::Block& b, int split, std::size_t width) {
    return alignedRows(cellsOf(b, b.rows(), b.columns()), split, width);
}

std::vector<std::string> blockRows(const exact::Matrix& m, std::size_t width) {
    return alignedRows(cellsOf(m, m.order(), m.order()), 0, width);
}

std::string wrapped(std::string_view words, std::size_t indent, std::size_t width) {
    std::string out, line;
    const auto flush = [&] {
        out.append(indent, ' ');
        out += line;
        out += '\n';
        line.clear();
    };
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string_view word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && width != 0 && indent + line.size() + 1 + word.size() > width) flush();
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) flush();
    return out;
}

std::size_t Band::Part::width() const {
    std::size_t most = 0;
    for (const std::string& line : lines) most = std::max(most, line.size());
    return most;
}

void Band::text(std::string_view words) {
    parts_.back().lines.front() += words;
}

// Cells two blanks apart, so that a whole number beside a fraction never
// reads as a mixed number; one blank inside each bar.
void Band::matrix(const exact::Matrix& m) {
    const Cells cells = cellsOf(m, m.order(), m.order());
    std::vector<std::string>& lines = parts_.back().lines;
    if (lines.size() < cells.rows.size()) lines.resize(cells.rows.size());
    const std::size_t start = parts_.back().width();
    for (std::size_t i = 0; i < cells.rows.size(); ++i) {
        std::string& line = lines[i];
        padTo(line, start);
        line += '|';
        for (std::size_t j = 0; j < cells.widths.size(); ++j)
            appendCell(line, cells, cells.rows[i], j, j == 0 ? " " : "  ");
        line += " |";
    }
}

void Band::breakable(std::size_t indent, bool minor) {
    parts_.push_back(Part{.lines = {std::string{}},
                          .indent = indent,
                          .minor = minor,
                          .underMark = false,
                          .mark = std::nullopt});
}

void Band::mark() {
    parts_.back().mark = parts_.back().lines.front().size();
}

void Band::breakableUnderMark() {
    breakable(0, true);
    parts_.back().underMark = true;
}

std::size_t Band::runWidth(std::size_t from) const {
    std::size_t sum = parts_[from].width();
    for (std::size_t p = from + 1; p < parts_.size() && parts_[p].minor; ++p)
        sum += parts_[p].width();
    return sum;
}

std::size_t Band::column() const {
    std::size_t sum = 0;
    for (const Part& part : parts_) sum += part.width();
    return sum;
}

void Band::appendTo(std::string& out, std::size_t width) const {
    std::vector<std::string> lines;
    std::size_t at = 0, mark = 0;
    const auto flush = [&] {
        for (const std::string& line : lines) {
            out.append(line, 0, line.find_last_not_of(' ') + 1);
            out += '\n';
        }
        lines.clear();
    };
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        const Part& part = parts_[p];
        // A major place breaks when its whole run does not fit; a minor one
        // when its own part does not.
        const std::size_t needed = part.minor ? part.width() : runWidth(p);
        std::size_t skip = 0;
        // A break gains nothing before nothing, or where the part would
        // start no further left; inside a term, unless the part then fits.
        const std::size_t indent = part.underMark ? mark : part.indent;
        const bool gains = needed > 0 && (part.minor ? indent + needed <= width : indent < at);
        if (p > 0 && width != 0 && at + needed > width && gains) {
            flush();
            at = indent;
            skip = leadingBlanks(part.lines);
        }
        if (lines.size() < part.lines.size()) lines.resize(part.lines.size());
        for (std::size_t i = 0; i < part.lines.size(); ++i) {
            padTo(lines[i], at);
            if (part.lines[i].size() > skip) lines[i].append(part.lines[i], skip);
        }
        if (part.mark) mark = at + *part.mark - std::min(skip, *part.mark);
        at += part.width() - std::min(skip, part.width());
    }
    flush();
}

}  // namespace present
