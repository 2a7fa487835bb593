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
// low column leads into another small block, at the rank of the low part
// without that column, which depends on the low part alone. Those ranks and
// the row's entries in the low columns are listed once per table and size
// (LowTerms), in the order the side-by-side sums take them, so a term costs
// a load or two instead of a walk over its set.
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

// The next larger mask with as many columns as x (x not zero).
[[nodiscard]] inline Mask nextSameSize(Mask x) noexcept {
    const Mask low = x & (~x + 1);
    const Mask ripple = x + low;
    return ripple | (((x ^ ripple) >> 2) >> std::countr_zero(low | Mask{1} << 63));
}

// The rank of a set among the sets of its size: C(c, k) summed over its
// members, the k-th lowest at column c.
[[nodiscard]] inline Rank rankByTable(Mask set) noexcept {
    Rank r = 0;
    int position = 0;
    for (; set != 0; set &= set - 1) r += kBinomials(std::countr_zero(set), ++position);
    return r;
}

// For every low part, in order among those of its size, its terms: the rank
// of the low part without each of its columns, and the row's entry in that
// column. Kept per group of kSideBySide low parts, term by term, the
// group's parts side by side; a short last group is padded.
class LowTerms {
public:
    explicit LowTerms(int low);

    // The row's entries of one size (0-based by column).
    void takeRow(const float* row);

    [[nodiscard]] int low() const noexcept { return low_; }
    // Where the parts with `count` columns begin.
    [[nodiscard]] const std::uint16_t* ranks(int count) const noexcept {
        return ranks_.data() + start_[static_cast<std::size_t>(count)];
    }
    [[nodiscard]] const float* entries(int count) const noexcept {
        return entries_.data() + start_[static_cast<std::size_t>(count)];
    }

private:
    int low_;
    std::array<std::size_t, kMaxLow + 2> start_{};
    std::vector<std::uint16_t> ranks_;
    std::vector<std::uint8_t> columns_;
    std::vector<float> entries_;
};

inline LowTerms::LowTerms(int low) : low_(low) {
    std::size_t at = 0;
    for (int count = 0; count <= low; ++count) {
        start_[static_cast<std::size_t>(count)] = at;
        const Rank parts = kBinomials(low, count);
        const Rank groups = (parts + kSideBySide - 1) / kSideBySide;
        at += static_cast<std::size_t>(groups * static_cast<Rank>(count) * kSideBySide);
    }
    start_[static_cast<std::size_t>(low) + 1] = at;
    ranks_.assign(at, 0);
    columns_.assign(at, 0);
    entries_.assign(at, 0.0f);
    for (int count = 1; count <= low; ++count) {
        Rank part = 0;
        for (Mask lows = (Mask{1} << count) - 1; lows < Mask{1} << low;
             lows = nextSameSize(lows), ++part) {
            const std::size_t group = start_[static_cast<std::size_t>(count)] +
                                      static_cast<std::size_t>(part / kSideBySide) *
                                          static_cast<std::size_t>(count) * kSideBySide;
            int t = 0;
            for (Mask rest = lows; rest != 0; rest &= rest - 1, ++t) {
                const std::size_t place = group + static_cast<std::size_t>(t) * kSideBySide +
                                          static_cast<std::size_t>(part % kSideBySide);
                const Mask bit = rest & (~rest + 1);
                ranks_[place] = static_cast<std::uint16_t>(rankByTable(lows ^ bit));
                columns_[place] = static_cast<std::uint8_t>(std::countr_zero(bit));
            }
        }
    }
}

inline void LowTerms::takeRow(const float* row) {
    for (std::size_t at = 0; at < entries_.size(); ++at) entries_[at] = row[columns_[at]];
}

// What one size's expansion reads and writes.
struct Sources {
    const float* row;
    const float* below;
    float* out;
    const LowTerms* lows;
};

// What the sets of one block share.
struct Block {
    int lowCount = 0;  // low columns of each set
    Rank self = 0;     // the place of the block's first set
    Rank lowBase = 0;  // plus the rank of the low part without a low column
    int highCount = 0;
    std::array<int, kMaxOrder> highColumn;  // the first highCount are set
    std::array<Rank, kMaxOrder> highBase;   // plus the set's place in its block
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
        b.self += kBinomials(column, position);
        b.lowBase += kBinomials(column, position - 1);
    }
    // Without the t-th high column, those before it keep their places and
    // those after it move down by one.
    Rank before = 0, after = b.lowBase;
    for (int t = 0; t < b.highCount; ++t) {
        const int column = b.highColumn[static_cast<std::size_t>(t)];
        after -= kBinomials(column, lowCount + t);
        b.highBase[static_cast<std::size_t>(t)] = before + after;
        before += kBinomials(column, lowCount + t + 1);
    }
    return b;
}

// One term of each running sum: a low column's from the lists, or a high
// column's, read side by side from a block of the smaller sets.
template <AddTermFn addTerm, int count, bool subtract>
inline void lowTerms(float* sum, const float* near, const std::uint16_t* ranks,
                     const float* entries) noexcept {
#pragma GCC unroll kSideBySide
    for (int k = 0; k < count; ++k) sum[k] = addTerm(sum[k], near[ranks[k]], entries[k], subtract);
}

template <AddTermFn addTerm, int count, bool subtract>
inline void highTerms(float* sum, const float* from, float entry) noexcept {
#pragma GCC unroll kSideBySide
    for (int k = 0; k < count; ++k) sum[k] = addTerm(sum[k], from[k], entry, subtract);
}

// The sets first..first+count of one block (first a multiple of
// kSideBySide). Terms in ascending column order (the low columns come
// first), plus for the 1st, 3rd, ... column and minus for the others; two at
// a time, so that the sign is known when the code is compiled.
template <AddTermFn addTerm, int count>
inline void expandGroup(const Sources& src, const Block& b, Rank first) noexcept {
    float sum[count];
    for (int k = 0; k < count; ++k) sum[k] = +0.0f;
    const float* const near = src.below + b.lowBase;
    const auto skip = static_cast<std::size_t>(first) * static_cast<std::size_t>(b.lowCount);
    const std::uint16_t* ranks = src.lows->ranks(b.lowCount) + skip;
    const float* entries = src.lows->entries(b.lowCount) + skip;
    int t = 0;
    for (; t + 1 < b.lowCount; t += 2, ranks += 2 * kSideBySide, entries += 2 * kSideBySide) {
        lowTerms<addTerm, count, false>(sum, near, ranks, entries);
        lowTerms<addTerm, count, true>(sum, near, ranks + kSideBySide, entries + kSideBySide);
    }
    const auto high = [&](int h) {
        return src.below + b.highBase[static_cast<std::size_t>(h)] + first;
    };
    const auto entry = [&](int h) { return src.row[b.highColumn[static_cast<std::size_t>(h)]]; };
    int h = 0;
    if (t < b.lowCount) {  // an odd number of low columns: the first high one subtracts
        lowTerms<addTerm, count, false>(sum, near, ranks, entries);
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
void expandRest(const Sources& src, const Block& b, int count, Rank first) noexcept {
    switch (count) {
        case 7:
            return expandGroup<addTerm, 7>(src, b, first);
        case 6:
            return expandGroup<addTerm, 6>(src, b, first);
        case 5:
            return expandGroup<addTerm, 5>(src, b, first);
        case 4:
            return expandGroup<addTerm, 4>(src, b, first);
        case 3:
            return expandGroup<addTerm, 3>(src, b, first);
        case 2:
            return expandGroup<addTerm, 2>(src, b, first);
        case 1:
            return expandGroup<addTerm, 1>(src, b, first);
        default:
            return;
    }
}

// Every set of `size` columns whose high part is `high`; returns the terms.
template <AddTermFn addTerm>
std::uint64_t expandBlock(const Sources& src, Mask high, int size) noexcept {
    const int lowCount = size - std::popcount(high);
    if (lowCount < 0 || lowCount > src.lows->low()) return 0;
    const Block b = blockOf(high, lowCount);
    const Rank sets = kBinomials(src.lows->low(), lowCount);
    Rank first = 0;
    for (; first + kSideBySide <= sets; first += kSideBySide) {
        expandGroup<addTerm, kSideBySide>(src, b, first);
    }
    expandRest<addTerm>(src, b, static_cast<int>(sets - first), first);
    return static_cast<std::uint64_t>(size) * sets;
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

// How many of an order's columns are low: half of them, so that blocks are
// long and keep the sums side by side, while the lists of the low parts stay
// small against the work of each size.
[[nodiscard]] inline int lowColumns(int n) noexcept {
    return std::min(detail::kMaxLow, (n + 1) / 2);
}

// Fills the table as the plan says, with the lists of the low parts for its
// order (lowColumns). Each size's blocks are handed out piece by piece to the
// members of the team; sizes with fewer than `shared` terms stay on the
// caller's thread. Every set is computed by one running sum whichever thread
// takes it, so the bits do not depend on the team.
template <AddTermFn addTerm>
void fill(const Plan& plan, detail::LowTerms& lows, Team& team, Tracker& tracker,
          std::uint64_t shared) {
    const int low = lows.low();
    const int high = plan.n - low;
    const int chunkBits = std::min(high, detail::kChunkBits);
    const Mask chunks = Mask{1} << chunkBits;
    for (int size = plan.first; size <= plan.last; ++size) {
        const auto at = static_cast<std::size_t>(size);
        lows.takeRow(plan.row[at]);
        const detail::Sources src{plan.row[at], plan.below[at], plan.out[at], &lows};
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
        const auto terms = static_cast<std::uint64_t>(size) * kBinomials(plan.n, size);
        if (terms < shared) {
            job(true);
        } else {
            team.run(job);
        }
    }
}

}  // namespace mat::expansion
