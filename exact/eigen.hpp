// Eigenvalues and eigenvectors of a matrix of rationals: A - λI, its characteristic polynomial,
// the roots, and for each rational root a basis of its eigenvectors from the reduced row form.
//
// An eigenvector of λ is a nonzero v with (A - λI)v = 0: the null space of
// A - λI. Its reduced row echelon form R has the same null space; each
// column without a pivot is a free variable, and setting one free variable
// to 1 and the others to 0 fixes every pivot variable (x(p) = -R(i, f)),
// which gives one basis vector per free column, all independent.
#pragma once

#include <vector>

#include "exact/matrix.hpp"
#include "exact/polynomial.hpp"
#include "exact/polynomial_matrix.hpp"
#include "exact/roots.hpp"
#include "exact/steps.hpp"

namespace exact {

// Gauss-Jordan to the reduced row echelon form, as a student does it: for
// each column a pivot (the first nonzero entry at or below the current
// row), a swap to bring it up, its row divided by it, and every other row
// cleared; the matrix after each column that changed it.
struct Reduction {
    Block start;
    std::vector<PivotColumn> columns;
    Block reduced;
    std::vector<int> pivotColumns;  // the column of each pivot, row by row
};
[[nodiscard]] Reduction reducedRowForm(const Matrix& m);

// A basis of the null space from the reduced form: one vector per column
// without a pivot, scaled to coprime integers.
[[nodiscard]] std::vector<std::vector<Rational>> nullSpaceBasis(const Reduction& r);

struct Eigenspace {
    Rational value;
    int multiplicity;     // as a root of the characteristic polynomial
    Reduction reduction;  // of A - value·I
    std::vector<std::vector<Rational>> basis;
};

struct Eigen {
    PolynomialMatrix shifted;   // A - λI
    Polynomial characteristic;  // det(A - λI)
    Roots roots;
    std::vector<Eigenspace> spaces;  // one per rational root, from the least up
};

// Everything above for a, of order 1 at least; throws std::bad_alloc as determinant() does.
[[nodiscard]] Eigen eigenOf(const Matrix& a, const Options& options = {});
// The same from the characteristic polynomial already worked out (by the working shown).
[[nodiscard]] Eigen eigenWith(const Matrix& a, Polynomial characteristic);

// a - value·I.
[[nodiscard]] Matrix shiftedBy(const Matrix& a, const Rational& value);

}  // namespace exact
