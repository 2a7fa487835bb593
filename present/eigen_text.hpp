// The texts of --eigen: A - λI, the cofactor working of det(A - λI) with polynomial entries, the
// characteristic polynomial, its roots and the eigenvectors, with their row reductions.
//
// Lines are not broken to a width: the working of a polynomial determinant
// is read term by term, and the letter's UTF-8 bytes are counted as the
// one column each takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exact/eigen.hpp"
#include "exact/polynomial_steps.hpp"

namespace present {

// The letter of the characteristic polynomial.
inline constexpr std::string_view kEigenLetter = "λ";

// "\nA - λI:\n" and its rows laid out as the exact echo lays out a matrix.
[[nodiscard]] std::string shiftedMatrixText(const exact::PolynomialMatrix& shifted);

// The working by cofactors along the line steps.line names of `what` (such as "det(A - λI)"): each
// minor between bars, the products of each 2x2 rule written out and then expanded, each cofactor's
// value and the determinant expanded; after an empty line.
[[nodiscard]] std::string polynomialStepsText(const exact::PolynomialSteps& steps,
                                              std::string_view what, std::string_view letter);

// "\nCharacteristic polynomial: det(A - λI) = -λ^3 + 6λ^2 - 11λ + 6\n"
[[nodiscard]] std::string characteristicText(const exact::Polynomial& p);

// The eigenvalues: each rational root with its multiplicity, a remaining
// quadratic's surds, or the remaining factor with its real roots to ten
// digits and its complex ones, a ± bi once for each pair of conjugates.
[[nodiscard]] std::string eigenvaluesText(const exact::Roots& roots);

// For each rational eigenvalue a basis of its eigenvectors; with `steps`,
// the reduction of A - λI to reduced row echelon form before each, and the
// free variables.
[[nodiscard]] std::string eigenvectorsText(const exact::Eigen& e, bool steps);

// One real root in decimals: "1.414213562", "-0.0001234567890", "1.234567890e+15".
[[nodiscard]] std::string decimalText(const exact::Decimal& d);

// A vector as the eigenvectors are printed: "(4, -4, 1)".
[[nodiscard]] std::string vectorText(const std::vector<exact::Rational>& v);
// A - value·I by name: "A - 2I", "A - I", "A", "A + 2I", "A - (1/2)I".
[[nodiscard]] std::string shiftName(const exact::Rational& value);
// "(3 ± √5)/2", "1 ± √3", "±√2", "(-1 ± i√3)/2", "±i", "-1 ± 2i".
[[nodiscard]] std::string surdText(const exact::QuadraticRoots& q);

}  // namespace present
