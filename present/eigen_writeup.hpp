// The records of --eigen laid out in a write-up: A - λI, the cofactor working of det(A - λI), the
// characteristic polynomial, its roots and the eigenvectors with their row reductions.
//
// As writeup_records.hpp: each function lays out one record in whichever
// format the Writeup was made for and computes nothing. The order is the
// text's (present/eigen_text.hpp), so that a write-up reads as the working
// printed at the terminal.
#pragma once

#include <optional>

#include "exact/eigen.hpp"
#include "exact/polynomial_steps.hpp"
#include "present/writeup.hpp"

namespace present {

// The working of det(A - λI) by cofactors along row 1, as the record holds
// it: each minor as a determinant, the products of each 2x2 rule written
// out and then expanded, each cofactor's value and the determinant
// multiplied out; a term whose entry is 0 is not worked out. Beyond the
// orders the working is recorded for, the sentence that says how the
// polynomial was found instead.
void writePolynomialSteps(Writeup& doc, const exact::PolynomialSteps& steps);

// Everything after the source matrix: A - λI, the working when one was
// recorded (--steps), the characteristic polynomial, the eigenvalues and,
// for each rational one, a basis of its eigenvectors, after its row
// reduction when `reductions`.
void writeEigen(Writeup& doc, const exact::Eigen& e,
                const std::optional<exact::PolynomialSteps>& working, bool reductions);

}  // namespace present
