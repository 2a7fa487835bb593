// Internal to matrix/ (not for use outside it): cofactor expansion along the
// first row with each distinct minor evaluated once.
//
// The expansion of an order-n determinant along its first row only ever asks
// for determinants of the last s rows against some set of s columns, taken in
// ascending order. Such a sub-determinant is a pure function of that column
// set: its terms are formed in the same order and rounded the same way
// wherever it is asked for. A table holds them all, 2^n floats, and filling
// it costs n*2^(n-1) terms instead of the n! of the plain recursion, with
// exactly the same bits.
//
// The table keeps the sets of each size together, each size in the
// colexicographic order of its sets (the order of their masks as numbers),
// so a set's place is its rank: the sum of C(c_i, i) over its columns
// c_1 < c_2 < ... counted from 0. A set of s columns reads the s sets one
// column smaller, and in this order those lie close together and are read
// nearly in sequence, where a table indexed by the mask itself would scatter
// them over all 2^n places.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mat::expansion {

using Mask = std::uint64_t;
// A set's place among the sets of its size.
using Rank = std::uint64_t;
// One step of a running sum: sum + minor*entry, or minus it when subtract.
using AddTermFn = float (*)(float sum, float minor, float entry, bool subtract) noexcept;

// The largest order whose masks fit the table index.
inline constexpr int kMaxOrder = 62;

// Pascal's triangle up to kMaxOrder, worked out when compiling.
struct Binomials {
    std::array<std::array<Rank, kMaxOrder + 1>, kMaxOrder + 1> of{};

    // C(a, b) for 0 <= a, b <= kMaxOrder.
    [[nodiscard]] constexpr Rank operator()(int a, int b) const noexcept {
        return of[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    }
};

constexpr Binomials pascal() noexcept {
    Binomials c;
    for (std::size_t a = 0; a < c.of.size(); ++a) {
        c.of[a][0] = 1;
        for (std::size_t b = 1; b <= a; ++b) c.of[a][b] = c.of[a - 1][b - 1] + c.of[a - 1][b];
    }
    return c;
}

inline constexpr Binomials kBinomials = pascal();

// C(a, b) for 0 <= a <= kMaxOrder (0 where b < 0 or b > a).
[[nodiscard]] constexpr Rank binomial(int a, int b) noexcept {
    if (b < 0 || b > a) return 0;
    return kBinomials(a, b);
}

// Where the sets of each size start in a table of order n: size 0 at 0,
// size 1 at 1, ..., the whole set last, at 2^n - 1.
[[nodiscard]] constexpr Rank offsetOf(int n, int size) noexcept {
    Rank offset = 0;
    for (int s = 0; s < size; ++s) offset += binomial(n, s);
    return offset;
}

// What to compute into a table: for every column set whose size s lies in
// first..last (first >= 2), the expansion along the row row[s] (its entries,
// 0-based by column) over the sets of size s-1 in below[s], written to
// out[s]; each size's sets by rank.
struct Plan {
    int n = 0;
    int first = 2;
    int last = 0;
    std::array<const float*, kMaxOrder + 1> row{};
    std::array<const float*, kMaxOrder + 1> below{};
    std::array<float*, kMaxOrder + 1> out{};
};

// The terms a plan takes: s for each set of every size it fills.
[[nodiscard]] std::uint64_t termsOf(const Plan& plan) noexcept;

}  // namespace mat::expansion
