// Internal to matrix/ (not for use outside it): the inner loops of the
// table-driven expansion, kept in a header so that a rounding step can be
// inlined into them.
//
// Each set of columns is split into its low columns (the lowest `low` of the
// order) and its high ones. The sets that share their high part follow each
// other in the table as a block, with their low parts in order, and the
// places they read are cheap to find from what the block shares: removing a
// high column leads into one block of the smaller sets in the same order, so
// eight neighbouring sets read eight neighbouring places there; removing a
// low column leads near the start of another block, found with a small table
// of the ranks of every low part. Each column and place costs one lookup and
// one addition instead of a walk over the whole set.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

#include "matrix/expansion.hpp"
#include "matrix/options.hpp"
#include "matrix/team.hpp"

namespace mat::expansion {
namespace detail {

// Independent running sums expanded side by side: the floating-point unit
// works on one while the others wait for their roundings.
inline constexpr int kSideBySide = 8;
// At most this many low columns: their rank table stays within the L1 cache.
inline constexpr int kMaxLow = 12;
// Each size's blocks are shared out in at most 2^kChunkBits pieces.
inline constexpr int kChunkBits = 6;

struct Binomials {
    std::array<std::array<Rank, kMaxOrder + 1>, kMaxOrder + 1> of{};
};

constexpr Binomials pascal() noexcept {
    Binomials c;
    for (int a = 0; a <= kMaxOrder; ++a) {
        c.of[a][0] = 1;
        for (int b = 1; b <= a; ++b) c.of[a][b] = c.of[a - 1][b - 1] + c.of[a - 1][b];
    }
    return c;
}

inline constexpr Binomials kBinomials = pascal();

// Takes the lowest set column off `rest`, returning its bit.
[[nodiscard]] inline Mask takeLowest(Mask& rest) noexcept {
    const Mask bit = rest & (~rest + 1);
    rest ^= bit;
    return bit;
}

// The next larger mask with as many columns as x (x not zero).
[[nodiscard]] inline Mask nextSameSize(Mask x) noexcept {
    const Mask low = x & (~x + 1);
    const Mask ripple = x + low;
    return ripple | (((x ^ ripple) >> 2) >> std::countr_zero(low | Mask{1} << 63));
}

// What one size's expansion reads and writes.
struct Sources {
    const float* row;
    const float* below;
    float* out;
    const std::uint32_t* lowRank;  // the rank of every low part among its size
    int low;                       // how many columns are low
};

// What the sets of one block share.
struct Block {
    int lowCount = 0;  // low columns of each set
    Rank self = 0;     // the place of the block's first set
    Rank lowBase = 0;  // plus the rank of the low part without a low column
    int highCount = 0;
    std::array<int, kMaxOrder> highColumn{};
    std::array<Rank, kMaxOrder> highBase{};  // plus the set's place in its block
};

// The block of the sets with the high part `high` and lowCount low columns.
[[nodiscard]] inline Block blockOf(Mask high, int lowCount) noexcept {
    Block b;
    b.lowCount = lowCount;
    int position = lowCount;
    for (Mask rest = high; rest != 0; rest &= rest - 1) {
        const int column = std::countr_zero(rest);
        ++position;
        b.highColumn[static_cast<std::size_t>(b.highCount++)] = column;
        b.self += kBinomials.of[column][position];
        b.lowBase += kBinomials.of[column][position - 1];
    }
    // Without the t-th high column, those before it keep their places and
    // those after it move down by one.
    Rank before = 0, after = b.lowBase;
    for (int t = 0; t < b.highCount; ++t) {
        const int column = b.highColumn[static_cast<std::size_t>(t)];
        after -= kBinomials.of[column][lowCount + t];
        b.highBase[static_cast<std::size_t>(t)] = before + after;
        before += kBinomials.of[column][lowCount + t + 1];
    }
    return b;
}

// The column of a single bit. The top bit, never a column here, tells the
// compiler that the argument is not zero, which spares a test per term.
[[nodiscard]] inline int columnOf(Mask bit) noexcept {
    return std::countr_zero(bit | Mask{1} << 63);
}

// One term of each running sum: a low column's, or (lows null) a high column's.
template <AddTermFn addTerm, int count, bool subtract>
inline void lowTerms(float* sum, Mask* rest, const Mask* lows, const Sources& src,
                     const float* near) noexcept {
#pragma GCC unroll kSideBySide
    for (int k = 0; k < count; ++k) {
        const Mask bit = takeLowest(rest[k]);
        sum[k] =
            addTerm(sum[k], near[src.lowRank[lows[k] ^ bit]], src.row[columnOf(bit)], subtract);
    }
}

template <AddTermFn addTerm, int count, bool subtract>
inline void highTerms(float* sum, const float* from, float entry) noexcept {
#pragma GCC unroll kSideBySide
    for (int k = 0; k < count; ++k) sum[k] = addTerm(sum[k], from[k], entry, subtract);
}

// The sets lows[0..count) of one block, from its place `first` on. Terms in
// ascending column order (the low columns come first), plus for the 1st,
// 3rd, ... column and minus for the others; two at a time, so that the sign
// is known when the code is compiled.
template <AddTermFn addTerm, int count>
inline void expandGroup(const Sources& src, const Block& b, const Mask* lows, Rank first) noexcept {
    float sum[count];
    Mask rest[count];
    for (int k = 0; k < count; ++k) {
        sum[k] = +0.0f;
        rest[k] = lows[k];
    }
    const float* const near = src.below + b.lowBase;
    int t = 0;
    for (; t + 1 < b.lowCount; t += 2) {
        lowTerms<addTerm, count, false>(sum, rest, lows, src, near);
        lowTerms<addTerm, count, true>(sum, rest, lows, src, near);
    }
    const auto high = [&](int h) {
        return src.below + b.highBase[static_cast<std::size_t>(h)] + first;
    };
    const auto entry = [&](int h) { return src.row[b.highColumn[static_cast<std::size_t>(h)]]; };
    int h = 0;
    if (t < b.lowCount) {  // an odd number of low columns: the first high one subtracts
        lowTerms<addTerm, count, false>(sum, rest, lows, src, near);
        if (h < b.highCount) highTerms<addTerm, count, true>(sum, high(h), entry(h));
        ++h;
    }
    for (; h + 1 < b.highCount; h += 2) {
        highTerms<addTerm, count, false>(sum, high(h), entry(h));
        highTerms<addTerm, count, true>(sum, high(h + 1), entry(h + 1));
    }
    if (h < b.highCount) highTerms<addTerm, count, false>(sum, high(h), entry(h));
    float* const to = src.out + b.self + first;
    for (int k = 0; k < count; ++k) to[k] = sum[k];
}

// The last sets of a block, fewer than kSideBySide.
template <AddTermFn addTerm>
void expandRest(const Sources& src, const Block& b, const Mask* lows, int count,
                Rank first) noexcept {
    switch (count) {
        case 7:
            return expandGroup<addTerm, 7>(src, b, lows, first);
        case 6:
            return expandGroup<addTerm, 6>(src, b, lows, first);
        case 5:
            return expandGroup<addTerm, 5>(src, b, lows, first);
        case 4:
            return expandGroup<addTerm, 4>(src, b, lows, first);
        case 3:
            return expandGroup<addTerm, 3>(src, b, lows, first);
        case 2:
            return expandGroup<addTerm, 2>(src, b, lows, first);
        case 1:
            return expandGroup<addTerm, 1>(src, b, lows, first);
        default:
            return;
    }
}

// Every set of `size` columns whose high part is `high`; returns the terms.
template <AddTermFn addTerm>
std::uint64_t expandBlock(const Sources& src, Mask high, int size) noexcept {
    const int lowCount = size - std::popcount(high);
    if (lowCount < 0 || lowCount > src.low) return 0;
    const Block b = blockOf(high, lowCount);
    const Mask lowEnd = Mask{1} << src.low;
    Mask group[kSideBySide] = {};
    int filled = 0;
    Rank first = 0;
    if (lowCount == 0) {
        expandGroup<addTerm, 1>(src, b, group, 0);
        return static_cast<std::uint64_t>(size);
    }
    for (Mask lows = (Mask{1} << lowCount) - 1; lows < lowEnd; lows = nextSameSize(lows)) {
        group[filled++] = lows;
        if (filled == kSideBySide) {
            expandGroup<addTerm, kSideBySide>(src, b, group, first);
            first += kSideBySide;
            filled = 0;
        }
    }
    expandRest<addTerm>(src, b, group, filled, first);
    return static_cast<std::uint64_t>(size) * (first + static_cast<Rank>(filled));
}

}  // namespace detail

// Counts the work done and tells the watcher, from the leader's thread only.
class Tracker {
public:
    Tracker(Progress* progress, std::uint64_t total) noexcept
        : progress_(progress), total_(total) {}

    void add(std::uint64_t terms, bool leader) noexcept {
        const std::uint64_t done = done_.fetch_add(terms, std::memory_order_relaxed) + terms;
        if (leader && progress_ != nullptr && total_ != 0) {
            progress_->advance(static_cast<double>(done) / static_cast<double>(total_));
        }
    }

private:
    Progress* progress_;
    std::uint64_t total_;
    std::atomic<std::uint64_t> done_{0};
};

// Fills the table as the plan says. Each size's blocks are handed out piece by
// piece to the members of the team; sizes with fewer than `shared` terms stay
// on the caller's thread. Every set is computed by one running sum whichever
// thread takes it, so the bits do not depend on the team.
template <AddTermFn addTerm>
void fill(const Plan& plan, Team& team, Tracker& tracker, std::uint64_t shared) {
    const int low = std::min(detail::kMaxLow, (plan.n + 1) / 2);
    const int high = plan.n - low;
    std::vector<std::uint32_t> lowRank(std::size_t{1} << low);
    for (Mask lows = 0; lows < lowRank.size(); ++lows) {
        lowRank[lows] = static_cast<std::uint32_t>(rankOf(lows));
    }
    const int chunkBits = std::min(high, detail::kChunkBits);
    const Mask chunks = Mask{1} << chunkBits;
    for (int size = plan.first; size <= plan.last; ++size) {
        const detail::Sources src{plan.row[size], plan.below[size], plan.out[size], lowRank.data(),
                                  low};
        std::atomic<Mask> next{0};
        const auto job = [&](bool leader) noexcept {
            for (Mask chunk = next.fetch_add(1); chunk < chunks; chunk = next.fetch_add(1)) {
                std::uint64_t terms = 0;
                const Mask from = chunk << (high - chunkBits), to = (chunk + 1)
                                                                    << (high - chunkBits);
                for (Mask h = from; h < to; ++h) {
                    terms += detail::expandBlock<addTerm>(src, h << low, size);
                }
                tracker.add(terms, leader);
            }
        };
        const auto terms = static_cast<std::uint64_t>(size) * detail::kBinomials.of[plan.n][size];
        if (terms < shared) {
            job(true);
        } else {
            team.run(job);
        }
    }
}

}  // namespace mat::expansion
