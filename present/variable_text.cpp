// The determinant, adjugate and inverse of a matrix with a variable, written as the exact mode
// writes those of numbers.
#include "present/variable_text.hpp"

#include "present/exact_cells.hpp"
#include "present/polynomial_text.hpp"

namespace present {

std::string variableDeterminantLine(const exact::Polynomial& d, std::string_view letter) {
    return "\ndeterm=" + polynomialText(d, letter) + "\n";
}

std::string variableInverseText(const exact::PolynomialMatrix& adjugate,
                                const exact::Polynomial& determinant, std::string_view letter) {
    std::string out = "\nDeterm*(Matrix ^ -1):\n" +
                      polynomialEcho(adjugate, letter, kExactMinCellWidth) + "\n\nMatrix ^ -1:\n";
    if (determinant.degree() > 0)
        return out + "1/" + polynomialFactor(determinant, letter) + " * Determ*(Matrix ^ -1)\n\n";
    // A number other than 0: each entry divided by it is a polynomial again.
    exact::PolynomialMatrix inverse = adjugate;
    const exact::Rational over = exact::Rational{1} / determinant.leading();
    for (int i = 1; i <= inverse.rows(); ++i)
        for (int j = 1; j <= inverse.columns(); ++j) inverse(i, j) *= over;
    return out + polynomialEcho(inverse, letter, kExactMinCellWidth) + "\n";
}

}  // namespace present
