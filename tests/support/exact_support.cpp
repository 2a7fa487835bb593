// Exact matrices for the tests: literal ones, random ones and their products.
#include "tests/support/exact_support.hpp"

#include <utility>

namespace exact::test {
namespace {

// Splits at the first slash, so "-3/4" becomes ratio(-3, 4); a text without one is read whole as
// an Integer.
Rational parsed(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return Rational{Integer{text}};
    return ratio(Integer{text.substr(0, slash)}, Integer{text.substr(slash + 1)});
}

}  // namespace

// The number of rows sets the order, so each row must hold at least that many texts: the indexing
// below is unchecked, and longer rows lose their tail.
Matrix matrixOf(const std::vector<std::vector<std::string>>& rows) {
    const int n = static_cast<int>(rows.size());
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            m(i, j) =
                parsed(rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    }
    return m;
}

std::vector<std::vector<std::string>> textsOf(const Matrix& m) {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(m.order()));
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(text(m(i, j)));
    }
    return rows;
}

// Denominators start at 1, so none is zero; maxDenominator must be at least 1 for the
// distribution's range to be valid.
Matrix randomMatrix(int n, std::mt19937& random, int maxDenominator) {
    std::uniform_int_distribution<int> numerator(-9, 9);
    std::uniform_int_distribution<int> denominator(1, maxDenominator);
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = ratio(numerator(random), denominator(random));
    }
    return m;
}

// The order comes from a alone, so b must match it. The sums count on a new Matrix starting with
// zero entries, as identity() does for everything off its diagonal.
Matrix product(const Matrix& a, const Matrix& b) {
    const int n = a.order();
    Matrix c{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            for (int k = 1; k <= n; ++k) c(i, j) += a(i, k) * b(k, j);
        }
    }
    return c;
}

Matrix identity(int n) {
    Matrix m{n};
    for (int i = 1; i <= n; ++i) m(i, i) = 1;
    return m;
}

// The optional inverse is dereferenced unchecked, so a singular m must not reach this. Moving out
// is fine because solve's result is a temporary.
Inverse inverseOf(const Matrix& m) {
    return std::move(*solve(m).inverse);
}

Polynomial poly(const std::vector<int>& lowToHigh) {
    std::vector<Rational> c;
    for (const int k : lowToHigh) c.emplace_back(k);
    return Polynomial{c};
}

Polynomial randomPolynomial(int degree, std::mt19937& random) {
    std::uniform_int_distribution<int> num(-4, 4);
    std::uniform_int_distribution<int> den(1, 3);
    std::vector<Rational> c;
    // Runs to degree inclusive: degree 2 draws three coefficients, and the top one is 0 in one
    // draw of nine on average.
    for (int k = 0; k <= degree; ++k) c.push_back(ratio(num(random), den(random)));
    return Polynomial{c};
}

PolynomialMatrix randomPolynomialMatrix(int n, int degree, std::mt19937& random) {
    std::uniform_int_distribution<int> entryDegree(0, degree);
    PolynomialMatrix m{n, n};
    // Each entry draws its own degree first, so one matrix mixes constants with longer
    // polynomials.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m(i, j) = randomPolynomial(entryDegree(random), random);
    return m;
}

}  // namespace exact::test
