#include "present/print_matrix.hpp"

#include "present/fraction.hpp"
namespace present {
void printMatrix(const mat::Matrix& m, int n, bool asFractions, std::FILE* out) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (asFractions)
                std::fprintf(out, "%s   ", fractionText(m(i, j), kFractionDenominator).c_str());
            else
                std::fprintf(out, "%7.2f ", static_cast<double>(m(i, j)));
        }
        std::fputc('\n', out);
    }
    std::fputc('\n', out);
}
}  // namespace present
