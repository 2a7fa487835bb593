// The determinant of a matrix of polynomials: by cofactors over polynomials, and by values at
// integer points on the exact engine with interpolation.
#include "exact/polynomial_matrix.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace exact {

PolynomialMatrix minusVariableOnDiagonal(const Matrix& a) {
    const int n = a.order();
    PolynomialMatrix m{n, n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = Polynomial{a(i, j)};
        m(i, i) -= Polynomial::variable();
    }
    return m;
}

Matrix valueAt(const PolynomialMatrix& m, const Rational& x) {
    Matrix values{m.rows()};
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.columns(); ++j) values(i, j) = m(i, j).at(x);
    return values;
}

// The minor on the first k rows and the columns in `columns` (k of them) is
// expanded along its row k: the entry in its t-th column (from 0) has the
// sign (-1)^(k + t + 1), and its minor drops that column. Every smaller set
// is a smaller number, so walking the sets in order finds each minor ready.
Polynomial determinantByCofactors(const PolynomialMatrix& m) {
    const int n = m.rows();
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    std::vector<Polynomial> minors(std::size_t{all} + 1);
    minors[0] = Polynomial{Rational{1}};
    for (std::uint32_t columns = 1; columns <= all; ++columns) {
        const int k = std::popcount(columns);
        Polynomial sum;
        int t = 0;
        for (int j = 1; j <= n; ++j) {
            const std::uint32_t bit = std::uint32_t{1} << (j - 1);
            if ((columns & bit) == 0) continue;
            const Polynomial term = m(k, j) * minors[columns & ~bit];
            if ((k + t + 1) % 2 == 0)
                sum += term;
            else
                sum -= term;
            ++t;
        }
        minors[columns] = std::move(sum);
    }
    return minors[all];
}

namespace {

// The highest degree along each row (columns false) or each column; -1 for a line of zeros.
std::vector<int> highestDegrees(const PolynomialMatrix& m, bool columns) {
    std::vector<int> highest(static_cast<std::size_t>(m.rows()), -1);
    for (int i = 1; i <= m.rows(); ++i) {
        for (int j = 1; j <= m.columns(); ++j) {
            const int line = columns ? j : i;
            int& h = highest[static_cast<std::size_t>(line - 1)];
            h = std::max(h, m(i, j).degree());
        }
    }
    return highest;
}

int sumUnlessZeroLine(const std::vector<int>& degrees) {
    int sum = 0;
    for (const int d : degrees) {
        if (d < 0) return -1;
        sum += d;
    }
    return sum;
}

}  // namespace

int determinantDegreeBound(const PolynomialMatrix& m) {
    const int rows = sumUnlessZeroLine(highestDegrees(m, false));
    const int columns = sumUnlessZeroLine(highestDegrees(m, true));
    if (rows < 0 || columns < 0) return -1;
    return std::min(rows, columns);
}

std::vector<Rational> interpolationPoints(int degree) {
    std::vector<Rational> points;
    for (int k = 0; k <= degree; ++k) points.emplace_back(k % 2 == 1 ? (k + 1) / 2 : -(k / 2));
    return points;
}

// Newton's form: the divided differences in place, then the nested
// products c0 + (x - x0)(c1 + (x - x1)(c2 + ...)) multiplied out from the inside.
Polynomial interpolate(const std::vector<Rational>& points, const std::vector<Rational>& values) {
    const std::size_t count = points.size();
    std::vector<Rational> c = values;
    for (std::size_t j = 1; j < count; ++j)
        for (std::size_t i = count - 1; i >= j; --i)
            c[i] = (c[i] - c[i - 1]) / (points[i] - points[i - j]);
    std::vector<Rational> p;  // low to high
    for (std::size_t i = count; i-- > 0;) {
        p.emplace(p.begin(), 0);  // times x
        for (std::size_t k = 0; k + 1 < p.size(); ++k) p[k] -= points[i] * p[k + 1];
        if (p.empty()) p.emplace_back(0);
        p[0] += c[i];
    }
    return Polynomial{std::move(p)};
}

Polynomial determinantByInterpolation(const PolynomialMatrix& m, const Options& options) {
    if (m.rows() == 0) return Polynomial{Rational{1}};
    const int degree = determinantDegreeBound(m);
    if (degree < 0) return {};
    const std::vector<Rational> points = interpolationPoints(degree);
    std::vector<Rational> values;
    // Each value's own progress would run to the end once a point: the share is of points.
    Options quiet = options;
    quiet.progress = nullptr;
    progress::Watch watch{options.progress, static_cast<double>(points.size())};
    for (const Rational& x : points) {
        values.push_back(determinant(valueAt(m, x), quiet));
        watch.reached(static_cast<double>(values.size()));
    }
    return interpolate(points, values);
}

Polynomial characteristicPolynomial(const Matrix& a, const Options& options) {
    return determinantByInterpolation(minusVariableOnDiagonal(a), options);
}

}  // namespace exact
