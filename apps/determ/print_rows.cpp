// The determinant program's echo of the matrix typed.
#include "apps/determ/print_rows.hpp"

#include "console/fixed.hpp"

namespace determ {

void printRows(const mat::Matrix& m, int n, std::FILE* out) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            std::fprintf(out, "%s ", console::fixed(static_cast<double>(m(i, j)), 7, 2).c_str());
        std::fputc('\n', out);
    }
}

}  // namespace determ
