// Internal to exact/: the two engines behind exact::determinant and
// exact::solve, fraction-free elimination on big integers (eliminate.cpp)
// and the multimodular one (modular.cpp), and the choice between them.
#pragma once

#include <optional>

#include "exact/matrix.hpp"

namespace exact {

// Fraction-free (Bareiss) elimination: the reference every other engine
// must agree with, and the faster one for small orders.
[[nodiscard]] Rational bareissDeterminant(const Matrix& m, const Options& options);
[[nodiscard]] Solution bareissSolve(const Matrix& m, const Options& options);

// The same results from the matrix modulo many word-sized primes, put
// together by the Chinese remainder theorem. Nothing, before any work, when
// its working memory would not fit within options.memoryBound (Bareiss's
// may still fit: it keeps no residues).
[[nodiscard]] std::optional<Rational> modularDeterminant(const Matrix& m, const Options& options);
[[nodiscard]] std::optional<Solution> modularSolve(const Matrix& m, const Options& options);

// Whether the multimodular engine is the faster one for m's determinant,
// or for its inverse as well.
[[nodiscard]] bool preferModular(const Matrix& m, bool inverse) noexcept;

}  // namespace exact
