// Internal to exact/: a bound on |det B| close to |det B| itself, from
// Hadamard's inequality on B's columns after Gram-Schmidt's orthogonalisation.
//
// Hadamard's inequality, |det B| ≤ the product of B's column norms, is
// tight only for orthogonal columns: on random matrices it is above
// |det B| by about 0.72 bits a column, which at order 400 is five primes of
// work the multimodular determinant would do for nothing. But det B =
// det(B·Y) for every Y with ones on its diagonal and zeros below it, and
// the columns of B·Y are nearly orthogonal when Y is the change of basis of
// Gram-Schmidt's process on B's columns, so their norms bound |det B|
// within a fraction of a bit a column. Y comes from floating point and need
// not be exact, since any such Y keeps the determinant; only the norms of
// B·Y's columns must be bounded from above, which each is from its floating
// -point value and the sums' rounding error bound (Higham's γ_n). Nothing is
// guessed: a computation that overflows gives no bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace exact {

// log2 of a bound on |det B|, B of order n given as words row by row; plus
// infinity when the floating-point work overflows.
[[nodiscard]] double orthogonalDeterminantBits(const std::vector<std::int64_t>& b, std::size_t n);

// The scratch it takes, in bytes: two n x n matrices of doubles.
[[nodiscard]] std::size_t orthogonalBoundScratchBytes(std::size_t n) noexcept;

}  // namespace exact
