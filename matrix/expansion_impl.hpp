// The inner loops of the table-driven expansion, kept in a header so that a
// rounding step can be inlined into them.
#pragma once

#include "matrix/expansion.hpp"

namespace mat::expansion {
namespace detail {

// Takes the lowest set column off `rest`, returning its bit.
[[nodiscard]] inline Mask takeLowest(Mask& rest) noexcept {
    const Mask bit = rest & (~rest + 1);
    rest ^= bit;
    return bit;
}

// The column of a single bit (never zero here, so no check for it).
[[nodiscard]] inline int column(Mask bit) noexcept {
    return __builtin_ctzll(bit);
}

// The next larger mask with as many columns as x.
[[nodiscard]] inline Mask nextSameSize(Mask x) noexcept {
    const Mask low = x & (~x + 1);
    const Mask ripple = x + low;
    return ripple | (((x ^ ripple) >> 2) >> column(low));
}

// The determinants of `count` column sets of one size, expanded side by side:
// their running sums are independent chains, so the floating-point unit works
// on one while the others wait for their roundings. Terms in ascending column
// order, plus for the 1st, 3rd, ... column and minus for the others.
template <AddTermFn addTerm, int count>
inline void expandSideBySide(float* table, const float* below, const float* row,
                             const Mask* masks) noexcept {
    float sum[count];
    Mask rest[count];
    for (int k = 0; k < count; ++k) {
        sum[k] = +0.0f;
        rest[k] = masks[k];
    }
    for (bool subtract = false; rest[0] != 0; subtract = !subtract) {
#pragma GCC unroll 8
        for (int k = 0; k < count; ++k) {
            const Mask bit = takeLowest(rest[k]);
            sum[k] = addTerm(sum[k], below[masks[k] ^ bit], row[column(bit)], subtract);
        }
    }
    for (int k = 0; k < count; ++k) table[masks[k]] = sum[k];
}

// Every set of `size` columns, eight at a time. The sets of one size never
// read each other, only the sets one column smaller in `below`.
template <AddTermFn addTerm>
void fillSize(float* table, const float* below, const float* row, int n, int size) noexcept {
    constexpr int kSideBySide = 8;
    const Mask end = Mask{1} << n;
    Mask group[kSideBySide];
    int filled = 0;
    for (Mask mask = (Mask{1} << size) - 1; mask < end; mask = nextSameSize(mask)) {
        group[filled++] = mask;
        if (filled == kSideBySide) {
            expandSideBySide<addTerm, kSideBySide>(table, below, row, group);
            filled = 0;
        }
    }
    for (int k = 0; k < filled; ++k) expandSideBySide<addTerm, 1>(table, below, row, group + k);
}

}  // namespace detail

template <AddTermFn addTerm>
void fill(float* table, const Plan& plan) noexcept {
    for (int size = plan.first; size <= plan.last; ++size) {
        detail::fillSize<addTerm>(table, plan.below[size], plan.row[size], plan.n, size);
    }
}

}  // namespace mat::expansion
