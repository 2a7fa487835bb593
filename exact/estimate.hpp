// What the exact engine's calculations will take in memory, worked out before they start.
//
// The big-number library cannot recover from a failed allocation: it ends
// the process. So a calculation is measured first and refused when it would
// not fit. Bareiss's elimination keeps every entry a minor of the integer
// matrix B = D·A (rows scaled by the least common multiple of their
// denominators), and so are the adjugate's entries; Hadamard's inequality
// bounds an m-by-m minor by the product of its m rows' Euclidean norms, or
// of its columns'. Taking the m largest norms of B bounds every m-minor at
// once, which gives every number's size in bits before any is computed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact/matrix.hpp"

namespace exact {

// Bits that bound every m-by-m minor of B in magnitude, for m = 0..n: entry
// m is at least log2 of the largest such minor (an empty minor is 1). Never
// decreasing in m.
[[nodiscard]] std::vector<double> minorBits(const Matrix& m);

// The bytes an integer of this many bits takes: its place in a matrix, its
// limbs and the allocator's bookkeeping.
[[nodiscard]] std::size_t integerBytes(double bits) noexcept;

// The most memory each calculation takes at once, in bytes: the
// elimination grid with every number at its bound, the row scales, the
// results and the temporaries of one step. Saturates at SIZE_MAX.
struct Footprint {
    std::size_t determinant;  // determinant(m)
    std::size_t solve;        // solve(m), its adjugate and inverse included
    // Parts that the multimodular engine holds too: B = D·A as numbers with
    // its row scales, and the solve's adjugate and inverse at their bounds.
    std::size_t scaledRows;
    std::size_t results;
};
[[nodiscard]] Footprint footprint(const Matrix& m);

// Both of the above from one pass over m's entries, for a caller that
// needs both.
struct MinorsAndFootprint {
    std::vector<double> minorBits;
    Footprint footprint;
};
[[nodiscard]] MinorsAndFootprint minorsAndFootprint(const Matrix& m);
// The same for an integer matrix of order n given as words, row by row,
// without a big number: a fraction of the time on small orders.
[[nodiscard]] MinorsAndFootprint minorsAndFootprint(const std::vector<std::int64_t>& words,
                                                    std::size_t n);

// minorBits' last two entries alone, for an integer matrix of order n given
// as words: the bounds on its (n-1)-minors and on its determinant, which
// are all the multimodular determinant needs, without the sort and the
// footprint that would take most of its time on small orders.
struct DeterminantBits {
    double adjugate;
    double determinant;
};
[[nodiscard]] DeterminantBits determinantBits(const std::vector<std::int64_t>& words,
                                              std::size_t n);

// What one more thread claims besides its work: its stack (8 MiB, the
// usual default) and the heap arena the C library reserves for it (64 MiB
// of address space on a 64-bit glibc, 1 MiB on a 32-bit one), which a limit
// on the address space counts whole.
[[nodiscard]] std::size_t helperThreadBytes() noexcept;

// Of up to `wanted` threads, the caller's among them, the most whose work
// fits in memoryBound: `shared` bytes held by all of them, and `perThread`
// bytes of scratch each, with helperThreadBytes() for every helper. 0 when
// not even the caller's thread alone fits. Threads change only the speed,
// so a tight bound takes fewer rather than refusing the work.
[[nodiscard]] unsigned threadsThatFit(std::size_t shared, std::size_t perThread, unsigned wanted,
                                      std::size_t memoryBound) noexcept;

// Of memoryBound, the bytes the process may still claim, what a calculation
// may use: less a reserve for everything not counted and a share for the
// allocator's waste; and whether `bytes` more fit in it.
[[nodiscard]] std::size_t roomInMemory(std::size_t memoryBound) noexcept;
[[nodiscard]] bool fitsInMemory(std::size_t bytes, std::size_t memoryBound) noexcept;

// The most one number of a record of m's working takes, its place in the
// record included: each is a ratio of minors of B over products of row
// scales (an entry of A, a minor of A, an entry on the way to the inverse,
// a multiplier), whose numerator and denominator both stay within the
// largest minor's bits and those of det D.
[[nodiscard]] std::size_t workingNumberBytes(const Matrix& m);

// Throws std::bad_alloc unless `count` numbers of m's working
// (workingNumberBytes) and `besides` bytes more fit in memoryBound.
void requireRoomForNumbers(const Matrix& m, std::size_t count, std::size_t memoryBound,
                           std::size_t besides = 0);

// Throws std::bad_alloc unless `copies` times the solve's footprint of m fit
// in memoryBound: a record of the working keeps that many matrices of
// numbers no larger than the elimination's (each a ratio of minors of B).
void requireRoomForCopies(const Matrix& m, std::size_t copies, std::size_t memoryBound);

}  // namespace exact
