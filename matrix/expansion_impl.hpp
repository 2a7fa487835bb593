// The inner loops of the table-driven expansion, kept in a header so that a
// rounding step can be inlined into them.
#pragma once

#include "matrix/expansion.hpp"

namespace mat::expansion {
namespace detail {

// The next larger mask with the same number of bits set.
[[nodiscard]] inline Mask nextSameSize(Mask x) noexcept {
    const Mask low = x & (~x + 1);
    const Mask ripple = x + low;
    return ripple | (((x ^ ripple) >> 2) / low);
}

// Takes the lowest set column off `rest`, returning its bit.
[[nodiscard]] inline Mask takeLowest(Mask& rest) noexcept {
    const Mask bit = rest & (~rest + 1);
    rest ^= bit;
    return bit;
}

[[nodiscard]] inline int column(Mask bit) noexcept {
    return std::countr_zero(bit);
}

// The determinant of one column set: terms in ascending column order, plus
// for the 1st, 3rd, ... column and minus for the others.
template <AddTermFn addTerm>
[[nodiscard]] inline float expandOne(const float* below, const float* row, Mask mask) noexcept {
    float sum = +0.0f;
    Mask rest = mask;
    for (bool subtract = false; rest != 0; subtract = !subtract) {
        const Mask bit = takeLowest(rest);
        sum = addTerm(sum, below[mask ^ bit], row[column(bit)], subtract);
    }
    return sum;
}

// Four column sets of the same size at once: their running sums are
// independent chains, which keeps the floating-point unit busy while each
// chain waits for its own rounding.
template <AddTermFn addTerm>
inline void expandFour(float* dst, const float* below, const float* row, const Mask (&masks)[4],
                       int size) noexcept {
    float s0 = +0.0f, s1 = +0.0f, s2 = +0.0f, s3 = +0.0f;
    Mask r0 = masks[0], r1 = masks[1], r2 = masks[2], r3 = masks[3];
    for (int t = 0; t < size; ++t) {
        const bool subtract = (t & 1) != 0;
        const Mask b0 = takeLowest(r0), b1 = takeLowest(r1), b2 = takeLowest(r2),
                   b3 = takeLowest(r3);
        s0 = addTerm(s0, below[masks[0] ^ b0], row[column(b0)], subtract);
        s1 = addTerm(s1, below[masks[1] ^ b1], row[column(b1)], subtract);
        s2 = addTerm(s2, below[masks[2] ^ b2], row[column(b2)], subtract);
        s3 = addTerm(s3, below[masks[3] ^ b3], row[column(b3)], subtract);
    }
    dst[masks[0]] = s0;
    dst[masks[1]] = s1;
    dst[masks[2]] = s2;
    dst[masks[3]] = s3;
}

}  // namespace detail

template <AddTermFn addTerm>
void fillLayer(float* dst, const float* below, const float* firstRow, int n, int size) noexcept {
    const Mask end = Mask{1} << n;
    Mask mask = (Mask{1} << size) - 1;
    Mask group[4];
    int filled = 0;
    for (; mask < end; mask = detail::nextSameSize(mask)) {
        group[filled++] = mask;
        if (filled == 4) {
            detail::expandFour<addTerm>(dst, below, firstRow, group, size);
            filled = 0;
        }
    }
    for (int k = 0; k < filled; ++k) {
        dst[group[k]] = detail::expandOne<addTerm>(below, firstRow, group[k]);
    }
}

template <AddTermFn addTerm>
void fillTable(float* table, const Matrix& m, int n) noexcept {
    const float* last = &m(n, 1);
    for (int c = 0; c < n; ++c) table[Mask{1} << c] = last[c];  // the entries' own bits
    for (int size = 2; size <= n; ++size) {
        fillLayer<addTerm>(table, table, &m(n - size + 1, 1), n, size);
    }
}

}  // namespace mat::expansion
