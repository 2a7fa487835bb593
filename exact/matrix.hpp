// A square matrix of exact rationals, indexed from 1 like the float matrix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/number.hpp"
#include "exact/rectangle.hpp"
#include "progress/progress.hpp"

namespace exact {

class Matrix {
public:
    // A matrix of order n with every entry 0; for n below 1 a matrix without
    // entries. Throws std::bad_alloc when its entries would take more than
    // `memoryBound` bytes, or cannot be allocated. The bound is what the
    // caller read from the system (sys::memoryBound()) once for the whole
    // calculation; the engine never asks the system itself.
    explicit Matrix(int n, std::size_t memoryBound = SIZE_MAX);

    [[nodiscard]] int order() const noexcept { return cells_.rows(); }
    [[nodiscard]] Rational& operator()(int i, int j) noexcept { return cells_(i, j); }
    [[nodiscard]] const Rational& operator()(int i, int j) const noexcept { return cells_(i, j); }

private:
    Rectangle<Rational> cells_;
};

// What a Matrix of order n takes before any entry is set, in bytes: each
// entry's rational and the block that holds its denominator's limb, with
// the allocator's bookkeeping; what its constructor checks against the
// bound. Saturates at SIZE_MAX.
[[nodiscard]] std::size_t matrixBytes(int n) noexcept;

// What a calculation may use: the bytes it may still claim, which the
// caller reads from the system once per calculation (the engine never asks
// the system itself), and who is told how far it has come.
struct Options {
    std::size_t memoryBound = SIZE_MAX;
    progress::Progress* progress = nullptr;  // told the share done, ending at 1; nothing when null
    // Threads for the large orders, which are worked out modulo many primes
    // at once; 0: as many as the CPUs this process may run on. Any count
    // gives the same results.
    unsigned threads = 0;
    // Whether `threads` (when not 0) is used whatever the work. Otherwise a
    // small computation stays on one thread, where a helper costs more to
    // start than it takes over; the tests force the count to run every
    // threaded path on matrices small enough to check by another way.
    bool forceThreads = false;
};

// The determinant by fraction-free elimination; 0 for an order below 1, as
// the float determinant gives. Throws std::bad_alloc, before any work,
// when its working memory (footprint(m).determinant) would not fit within
// options.memoryBound.
[[nodiscard]] Rational determinant(const Matrix& m, const Options& options = {});

struct Inverse {
    Matrix adjugate;  // the determinant times the inverse
    Matrix inverse;
};

// The determinant and, when it is not zero, the adjugate and the inverse,
// all from one fraction-free elimination. Throws std::bad_alloc, before
// any work, when its working memory and results (footprint(m).solve) would
// not fit within options.memoryBound; tells options.progress as the
// determinant does. One thread: a second one sharing the back
// substitution's columns brings its start, a heap of its own and the C
// library's locking, which the orders the exact mode is used at do not repay.
struct Solution {
    Rational determinant;
    std::optional<Inverse> inverse;  // nothing for a singular matrix
};
[[nodiscard]] Solution solve(const Matrix& m, const Options& options = {});

}  // namespace exact
