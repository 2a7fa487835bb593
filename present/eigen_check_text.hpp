// The check of a person's characteristic polynomial, eigenvalues and eigenvectors as text, in the
// voice of the check of numbers.
#pragma once

#include <string>

#include "exact/eigen_check.hpp"

namespace present {

// One paragraph per answer given, an empty line between them: the first
// line starts "Your characteristic polynomial", "Your eigenvalues" or "Your
// eigenvectors for λ = 2" and says "right" or "wrong"; below a wrong one the
// slip that reproduces it, or the evidence: the coefficients that differ,
// the values that are no eigenvalue with det(A - vI), the missing roots and
// the counts against the multiplicities, each vector outside the eigenspace
// with (A - λI)v. Empty when nothing was given.
// a is the matrix, whose entries name the terms and places of a slip.
[[nodiscard]] std::string eigenCheckText(const exact::EigenCheck& check, const exact::Matrix& a);

}  // namespace present
