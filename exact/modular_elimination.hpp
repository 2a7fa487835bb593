// Internal to exact/: elimination on a matrix of residues modulo one prime,
// row by row in a vector of plain residues (each from 0 to p - 1).
#pragma once

#include <cstddef>
#include <vector>

#include "exact/modular_word.hpp"

namespace exact::modular {

// The determinant modulo p by elimination below the pivots, 0 when the
// matrix is singular modulo p. What is left in a is its LU factorisation
// P·A = L·U: U on and above the diagonal, L's multipliers below it (L has
// ones on its diagonal); swappedWith, when given, receives the row that
// step k swapped with row k (k itself for none).
[[nodiscard]] Word determinantModulo(const Field& f, std::vector<Word>& a, std::size_t n,
                                     std::vector<std::size_t>* swappedWith = nullptr);

// The determinant modulo p, and a replaced by the adjugate, det · A⁻¹,
// when that is not 0: Gauss-Jordan elimination in place, whose row swaps
// come back as column swaps at the end, in the reverse order.
[[nodiscard]] Word adjugateModulo(const Field& f, std::vector<Word>& a, std::size_t n);

// The scratch each takes besides a itself, in bytes: U by columns and the
// row swaps; for the adjugate, once the determinant's scratch is gone,
// L⁻¹ and U⁻¹ with U⁻¹'s column and the pivots' inverses.
[[nodiscard]] std::size_t determinantScratchBytes(std::size_t n) noexcept;
[[nodiscard]] std::size_t adjugateScratchBytes(std::size_t n) noexcept;

}  // namespace exact::modular
