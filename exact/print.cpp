// Printing an exact matrix with columns as wide as their widest cell.
#include "exact/print.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace exact {

// Works in two passes because a column's width is known only once every cell in it has been
// formatted. The first pass turns the entries into text row by row and widens each column as
// needed, and the second pads on the left and writes one line per row.
void printRows(const Matrix& m, std::FILE* out) {
    const int n = m.order();
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    std::vector<std::size_t> widths(static_cast<std::size_t>(n), kMinCellWidth);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            cells.push_back(text(m(i, j)));
            std::size_t& width = widths[static_cast<std::size_t>(j - 1)];
            width = std::max(width, cells.back().size());
        }
    }
    // Walks the texts in the row-by-row order they were stored. No width is below its cell's size,
    // so the padding subtraction cannot wrap.
    auto cell = cells.begin();
    for (int i = 1; i <= n; ++i) {
        std::string row;
        for (const std::size_t width : widths) {
            row.append(width - cell->size(), ' ');
            row += *cell++;
            row += ' ';
        }
        row += '\n';
        std::fputs(row.c_str(), out);
    }
}

}  // namespace exact
