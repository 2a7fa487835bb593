// Internal to matrix/ (not for use outside it): tables of every
// sub-determinant that the expansion of a matrix and of its minors asks for.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "matrix/expansion.hpp"
#include "matrix/expansion_impl.hpp"
#include "matrix/matrix.hpp"
#include "matrix/options.hpp"
#include "matrix/running_sum.hpp"
#include "matrix/team.hpp"

namespace mat {

namespace tables {

// Sets of one column: the entries of `row` themselves, bit for bit.
void fillSingles(float* table, const Matrix& m, int row, int n) noexcept;

// What fills the table of the last rows of the whole matrix, for every size
// from 2 up; the sets of one column must be in the table already.
[[nodiscard]] expansion::Plan wholePlan(const Matrix& m, int n, float* whole) noexcept;

// What fills `cut` for the matrix without row i: the sizes whose rows reach
// past row i; the smaller sizes are read from `whole`. Fills the sets of one
// column of `cut` itself where they are needed.
[[nodiscard]] expansion::Plan cutPlan(const Matrix& m, int n, int i, float* whole,
                                      float* cut) noexcept;

// The terms a determinant (or, with minors, a determinant and every minor
// of the inverse) takes.
[[nodiscard]] std::uint64_t termsOf(int n, bool minors) noexcept;

// What the tables of order n (`alongside` of them) are checked against:
// sys::memoryBound(), or no bound where they are small, since reading the
// kernel's texts would take longer than filling them.
[[nodiscard]] std::size_t boundFor(int n, int alongside) noexcept;

// A table of 2^n floats, refused up front (std::bad_alloc) unless `alongside`
// such tables fit within `bound` bytes together.
[[nodiscard]] std::unique_ptr<float[]> allocTable(int n, int alongside, std::size_t bound);

// How many threads fill the tables of this order, and from how many terms on
// a size is shared among them.
struct Threads {
    unsigned count;
    std::uint64_t shared;
};
[[nodiscard]] Threads threadsFor(int n, const Options& options) noexcept;

// Ends the progress display when the computation ends, however it ends.
class Finish {
public:
    explicit Finish(Progress* progress) noexcept : progress_(progress) {}
    Finish(const Finish&) = delete;
    Finish& operator=(const Finish&) = delete;
    ~Finish() {
        if (progress_ != nullptr) progress_->finish();
    }

private:
    Progress* progress_;
};

}  // namespace tables

// For an order-n matrix (n >= 2): the table of the last rows of the whole
// matrix, which also holds its determinant, and on request the table of the
// matrix without one row, from which its minors are read. The expansion of
// the minor without row i asks for the last s rows of the matrix without row
// i: while row i lies above them these are the whole matrix's, and only the
// sizes that reach past row i need a second table. Throws std::bad_alloc when
// a table cannot be had. The rounding step is a parameter so that the
// benchmarks and tests can run each way of rounding.
template <expansion::AddTermFn step = addTerm>
class MinorTables {
public:
    enum class Use { determinant, minors };

    // For Use::minors the memory of both tables is checked up front, so that
    // an order too large is refused before any work is done.
    MinorTables(const Matrix& m, int n, Use use, const Options& options = {});

    [[nodiscard]] float determinant() const noexcept {
        // The whole set stands last; the table is in memory, so its index fits a size_t.
        return whole_[static_cast<std::size_t>((expansion::Rank{1} << n_) - 1)];
    }

    // The determinant of the matrix without row i and column j (1-based);
    // i must not decrease from one call to the next.
    [[nodiscard]] float minor(int i, int j);

private:
    const Matrix& m_;
    int n_;
    std::size_t bound_;
    std::unique_ptr<float[]> whole_;  // before the threads: a refusal starts none
    tables::Threads threads_;
    Team team_;
    expansion::Tracker tracker_;
    expansion::detail::LowTerms lows_;
    std::unique_ptr<float[]> cut_;
    int cutRow_ = 1;
};

template <expansion::AddTermFn step>
MinorTables<step>::MinorTables(const Matrix& m, int n, Use use, const Options& options)
    : m_(m),
      n_(n),
      bound_(tables::boundFor(n, use == Use::minors ? 2 : 1)),
      whole_(tables::allocTable(n, use == Use::minors ? 2 : 1, bound_)),
      threads_(tables::threadsFor(n, options)),
      team_(threads_.count, options.startableHelpers),
      tracker_(options.progress, tables::termsOf(n, use == Use::minors)),
      lows_(expansion::lowColumns(n)) {
    tables::fillSingles(whole_.get() + 1, m, n, n);
    expansion::fill<step>(tables::wholePlan(m, n, whole_.get()), lows_, team_, tracker_,
                          threads_.shared);
}

template <expansion::AddTermFn step>
float MinorTables<step>::minor(int i, int j) {
    if (i != cutRow_ && i != 1) {
        if (!cut_) cut_ = tables::allocTable(n_, 1, bound_);
        expansion::fill<step>(tables::cutPlan(m_, n_, i, whole_.get(), cut_.get()), lows_, team_,
                              tracker_, threads_.shared);
        cutRow_ = i;
    }
    const float* table = i == 1 ? whole_.get() : cut_.get();
    // Without column j, the columns above it sit one place lower: its rank is n - j.
    return table[expansion::offsetOf(n_, n_ - 1) + static_cast<expansion::Rank>(n_ - j)];
}

extern template class MinorTables<addTerm>;

}  // namespace mat
