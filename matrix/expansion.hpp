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

#include <array>
#include <cstdint>
#include <memory>

namespace mat::expansion {

using Mask = std::uint64_t;
// One step of a running sum: sum + minor*entry, or minus it when subtract.
using AddTermFn = float (*)(float sum, float minor, float entry, bool subtract) noexcept;

// The largest order whose masks fit the table index.
inline constexpr int kMaxOrder = 62;

// A table of 2^n floats, refused up front (std::bad_alloc) unless `alongside`
// such tables fit in memory together.
[[nodiscard]] std::unique_ptr<float[]> allocTable(int n, int alongside = 1);

// What to compute into a table: for every column set whose size s lies in
// first..last (first >= 2), the expansion along the row row[s] (its entries,
// 0-based by column) over the sets of size s-1 found in below[s].
struct Plan {
    int n = 0;
    int first = 2;
    int last = 0;
    std::array<const float*, kMaxOrder + 1> row{};
    std::array<const float*, kMaxOrder + 1> below{};
};

template <AddTermFn addTerm>
void fill(float* table, const Plan& plan) noexcept;

}  // namespace mat::expansion

#include "matrix/expansion_impl.hpp"
