// Cofactor expansion along the first row with each distinct minor evaluated once.
//
// The expansion of an order-n determinant along its first row only ever asks
// for determinants of the last s rows against some set of s columns, taken in
// ascending order. Such a sub-determinant is a pure function of that column
// set: its terms are formed in the same order and rounded the same way
// wherever it is asked for. A table indexed by the set as a bit mask holds
// them all, 2^n floats, and filling it costs n*2^(n-1) terms instead of the
// n! of the plain recursion, with exactly the same bits.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>

#include "matrix/matrix.hpp"

namespace mat::expansion {

using Mask = std::uint64_t;
// One step of a running sum: sum + minor*entry, or minus it when subtract.
using AddTermFn = float (*)(float sum, float minor, float entry, bool subtract) noexcept;

// A table of 2^n floats, refused up front when it cannot fit in memory.
// Throws std::bad_alloc.
[[nodiscard]] std::unique_ptr<float[]> allocTable(int n);

// Fills the masks of popcount `size` (at least 2) in `dst`: the determinant of
// the rows whose first row holds `firstRow` (0-based entries by column) and
// whose remaining rows are already in `below` at popcount size-1.
template <AddTermFn addTerm>
void fillLayer(float* dst, const float* below, const float* firstRow, int n, int size) noexcept;

// The table of the last s rows of m for every column mask (s = popcount).
template <AddTermFn addTerm>
void fillTable(float* table, const Matrix& m, int n) noexcept;

}  // namespace mat::expansion

#include "matrix/expansion_impl.hpp"
