// Square matrices of polynomials, such as A - λI, and their determinants, worked out two ways.
//
// By cofactors: the expansion over polynomials, which the working shows, for
// small orders. By interpolation: det(M(x)) is a polynomial of degree at most
// the sum over the rows of each row's highest degree, so its values at that
// many integer points plus one fix it; each value is the determinant of a
// matrix of rationals on the exact engine (its multimodular threads at large
// orders), and Newton's divided differences give the coefficients back.
#pragma once

#include <vector>

#include "exact/matrix.hpp"
#include "exact/polynomial.hpp"
#include "exact/rectangle.hpp"

namespace exact {

using PolynomialMatrix = Rectangle<Polynomial>;

// A - xI for a matrix of rationals.
[[nodiscard]] PolynomialMatrix minusVariableOnDiagonal(const Matrix& a);
// The matrix of numbers M(x) at one point.
[[nodiscard]] Matrix valueAt(const PolynomialMatrix& m, const Rational& x);

// The orders the cofactor expansion takes: it keeps one minor for every set
// of columns, 2^n polynomials.
inline constexpr int kCofactorPolynomialOrder = 16;

// The determinant by cofactors, along the last row of every minor made of
// the first rows, each set of columns once; order at most
// kCofactorPolynomialOrder, 1 for order 0.
[[nodiscard]] Polynomial determinantByCofactors(const PolynomialMatrix& m);

// The most the determinant's degree can be: the least of the sums over the
// rows and over the columns of their highest degree; -1 when a row or a
// column is all zeros (the determinant is 0).
[[nodiscard]] int determinantDegreeBound(const PolynomialMatrix& m);

// The polynomial of degree below points.size() through (points[k], values[k]);
// the points are distinct.
[[nodiscard]] Polynomial interpolate(const std::vector<Rational>& points,
                                     const std::vector<Rational>& values);

// The integer points the interpolation uses for a degree: 0, 1, -1, 2, -2, ...,
// close to 0 so that the values stay small.
[[nodiscard]] std::vector<Rational> interpolationPoints(int degree);

// The determinant by values at integer points and interpolation, any order;
// throws std::bad_alloc as determinant() does.
[[nodiscard]] Polynomial determinantByInterpolation(const PolynomialMatrix& m,
                                                    const Options& options = {});

// det(A - xI), the characteristic polynomial, by interpolation.
[[nodiscard]] Polynomial characteristicPolynomial(const Matrix& a, const Options& options = {});

}  // namespace exact
