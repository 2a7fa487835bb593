// The inner loop of the table-driven expansion, kept in a header so that a
// rounding step can be inlined into it.
#pragma once

#include <bit>

#include "matrix/expansion.hpp"

namespace mat::expansion {
namespace detail {

// Takes the lowest set column off `rest`, returning its bit.
[[nodiscard]] inline Mask takeLowest(Mask& rest) noexcept {
    const Mask bit = rest & (~rest + 1);
    rest ^= bit;
    return bit;
}

// One column set being expanded: where its terms come from and whether it is
// one of the sets the plan asks for.
struct Chain {
    Mask mask;
    const float* row;
    const float* below;
    bool wanted;
};

[[nodiscard]] inline Chain chainFor(const Plan& plan, Mask mask, int size) noexcept {
    const bool wanted = size >= plan.first && size <= plan.last;
    return wanted ? Chain{mask, plan.row[size], plan.below[size], true}
                  : Chain{mask, plan.row[plan.first], plan.anyDefined, false};
}

}  // namespace detail

// The masks are visited in ascending order, four at a time: a set of the low
// n-2 columns together with each choice of the two highest columns. Their
// terms over the low columns come first and are alike in sign, so the four
// running sums advance side by side as independent chains, keeping the
// floating-point unit busy while each waits for its own rounding; the terms
// of the two highest columns come last and read the sets just finished. In
// ascending order every set a term reads is complete before it is read, and
// the reads sweep through the table in a few sequential streams.
template <AddTermFn addTerm>
void fill(float* table, const Plan& plan) noexcept {
    if (plan.first > plan.last) return;
    const int n = plan.n;
    const Mask high1 = Mask{1} << (n - 2), high2 = Mask{1} << (n - 1);
    int size = 0;
    for (Mask low = 0; low < high1; size += 1 - std::countr_one(low), ++low) {
        if (size + 2 < plan.first || size > plan.last) continue;
        const detail::Chain c0 = detail::chainFor(plan, low, size);
        const detail::Chain c1 = detail::chainFor(plan, low | high1, size + 1);
        const detail::Chain c2 = detail::chainFor(plan, low | high2, size + 1);
        const detail::Chain c3 = detail::chainFor(plan, low | high1 | high2, size + 2);
        float s0 = +0.0f, s1 = +0.0f, s2 = +0.0f, s3 = +0.0f;
        Mask rest = low;
        for (bool subtract = false; rest != 0; subtract = !subtract) {
            const Mask bit = detail::takeLowest(rest);
            const int col = std::countr_zero(bit);
            s0 = addTerm(s0, c0.below[c0.mask ^ bit], c0.row[col], subtract);
            s1 = addTerm(s1, c1.below[c1.mask ^ bit], c1.row[col], subtract);
            s2 = addTerm(s2, c2.below[c2.mask ^ bit], c2.row[col], subtract);
            s3 = addTerm(s3, c3.below[c3.mask ^ bit], c3.row[col], subtract);
        }
        const bool odd = (size & 1) != 0;
        if (c0.wanted) table[c0.mask] = s0;
        s1 = addTerm(s1, c1.below[c1.mask ^ high1], c1.row[n - 2], odd);
        if (c1.wanted) table[c1.mask] = s1;
        s2 = addTerm(s2, c2.below[c2.mask ^ high2], c2.row[n - 1], odd);
        if (c2.wanted) table[c2.mask] = s2;
        s3 = addTerm(s3, c3.below[c3.mask ^ high1], c3.row[n - 2], odd);
        s3 = addTerm(s3, c3.below[c3.mask ^ high2], c3.row[n - 1], !odd);
        if (c3.wanted) table[c3.mask] = s3;
    }
}

}  // namespace mat::expansion
