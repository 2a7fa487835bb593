// The determinant and the adjugate of a matrix of polynomials, such as one typed with a variable,
// from the matrices of numbers it takes at integer points.
//
// Every cofactor is the determinant of a minor of n - 1 rows, so its degree
// is at most the sum over the rows of each row's highest degree, D. At a
// point x where det(M(x)) is not 0, adj(M(x)) is the engine's adjugate of
// the matrix of numbers M(x), and adj(M)(x) = adj(M(x)) entry by entry;
// det(M) has at most deg(det) roots, so among D + deg(det) + 1 integer points
// D + 1 miss them all, and interpolating each entry through those values
// gives the adjugate exactly.
#pragma once

#include <optional>

#include "exact/matrix.hpp"
#include "exact/polynomial_matrix.hpp"

namespace exact {

struct PolynomialSolution {
    Polynomial determinant;
    std::optional<PolynomialMatrix> adjugate;  // nothing when the determinant is 0
};

// The most the degree of any cofactor of m can be: D above.
[[nodiscard]] int cofactorDegreeBound(const PolynomialMatrix& m);

// The adjugate of m, whose determinant `determinant` is not zero; the
// engine under `options` at each point, its share of points told to
// options.progress. Throws std::bad_alloc as solve() does, and when the
// values kept and the adjugate made of them would not fit in
// options.memoryBound.
[[nodiscard]] PolynomialMatrix adjugateByPoints(const PolynomialMatrix& m,
                                                const Polynomial& determinant,
                                                const Options& options = {});

// The determinant by interpolation and, when it is not zero, the adjugate.
[[nodiscard]] PolynomialSolution solvePolynomial(const PolynomialMatrix& m,
                                                 const Options& options = {});

}  // namespace exact
