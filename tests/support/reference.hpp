// The plain recursive cofactor expansion: slow, obviously literal, and the
// yardstick for the table-driven determinant and inverse.
#pragma once

#include <optional>

#include "matrix/matrix.hpp"
#include "matrix/running_sum.hpp"

namespace reference {

// One step of the running sum: sum + minor*entry, or sum - minor*entry.
using Step = float (*)(float sum, float minor, float entry, bool subtract);

// The determinant by recursion along the first row, one scratch matrix per
// call, each minor cut out with cutMinor and evaluated anew. The running sum
// starts at +0 and takes +, -, +, ... terms, each by `step`.
[[nodiscard]] float determinant(const mat::Matrix& m, int n, Step step = &mat::addTerm);

// The inverse by adjugate, every signed minor evaluated by determinant()
// above; no matrix for a zero determinant. Prints nothing.
[[nodiscard]] std::optional<mat::Matrix> inverse(const mat::Matrix& m, int n);

}  // namespace reference
