// The adjugate of a matrix of polynomials, interpolated entry by entry through the engine's
// adjugates at integer points where the determinant is not zero.
#include "exact/polynomial_adjugate.hpp"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "exact/estimate.hpp"

namespace exact {
namespace {

// D + 1 points of the interpolation's list at which `determinant` is not 0.
std::vector<Rational> pointsOffRoots(const Polynomial& determinant, int bound) {
    std::vector<Rational> points;
    for (Rational& x : interpolationPoints(bound + determinant.degree())) {
        if (!isZero(determinant.at(x))) points.push_back(std::move(x));
        if (points.size() == static_cast<std::size_t>(bound) + 1) break;
    }
    return points;
}

std::size_t rationalBytes(const Rational& q) {
    return integerBytes(log2Magnitude(numeratorOf(q))) +
           integerBytes(log2Magnitude(denominatorOf(q)));
}

}  // namespace

int cofactorDegreeBound(const PolynomialMatrix& m) {
    int sum = 0;
    for (int i = 1; i <= m.rows(); ++i) {
        int highest = 0;
        for (int j = 1; j <= m.columns(); ++j) highest = std::max(highest, m(i, j).degree());
        sum += highest;
    }
    return sum;
}

PolynomialMatrix adjugateByPoints(const PolynomialMatrix& m, const Polynomial& determinant,
                                  const Options& options) {
    const int n = m.rows();
    const std::vector<Rational> points = pointsOffRoots(determinant, cofactorDegreeBound(m));
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<std::vector<Rational>> values(cells);  // each cell's value at every point
    Options quiet = options;
    quiet.progress = nullptr;
    progress::Watch watch{options.progress, static_cast<double>(points.size())};
    std::size_t held = 0;  // the values kept; the adjugate made of them takes about as much again
    for (const Rational& x : points) {
        const Solution at = solve(valueAt(m, x), quiet);
        for (std::size_t c = 0; c < cells; ++c) {
            const int i = static_cast<int>(c) / n + 1;
            const int j = static_cast<int>(c) % n + 1;
            values[c].push_back(at.inverse->adjugate(i, j));
            held += rationalBytes(values[c].back());
        }
        if (!fitsInMemory(2 * held, options.memoryBound)) throw std::bad_alloc{};
        watch.reached(static_cast<double>(values[0].size()));
    }
    PolynomialMatrix adjugate{n, n};
    for (std::size_t c = 0; c < cells; ++c)
        adjugate(static_cast<int>(c) / n + 1, static_cast<int>(c) % n + 1) =
            interpolate(points, values[c]);
    return adjugate;
}

PolynomialSolution solvePolynomial(const PolynomialMatrix& m, const Options& options) {
    Polynomial determinant = determinantByInterpolation(m, options);
    if (determinant.isZero()) return {.determinant = std::move(determinant), .adjugate = {}};
    PolynomialMatrix adjugate = adjugateByPoints(m, determinant, options);
    return {.determinant = std::move(determinant), .adjugate = std::move(adjugate)};
}

}  // namespace exact
