// The plain recursive cofactor expansion: slow, obviously literal, and the
// yardstick for the table-driven determinant and inverse.
#pragma once

#include <optional>

#include "matrix/matrix.hpp"

namespace reference {

// The determinant by recursion along the first row, one scratch matrix per
// call, each minor cut out with cutMinor and evaluated anew.
[[nodiscard]] float determinant(const mat::Matrix& m, int n);

// The inverse by adjugate, every signed minor evaluated by determinant()
// above; no matrix for a zero determinant. Prints nothing.
[[nodiscard]] std::optional<mat::Matrix> inverse(const mat::Matrix& m, int n);

}  // namespace reference
