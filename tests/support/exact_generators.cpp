// Matrices of a chosen determinant and Smith form, mixed by random unimodular factors.
#include "tests/support/exact_generators.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace exact::test {
namespace {

// An integer matrix of order n, row by row.
struct Grid {
    std::size_t n;
    std::vector<Integer> cells;
    Integer& at(std::size_t i, std::size_t j) { return cells[i * n + j]; }
};

// N's digits in base 1000, lowest first, each with N's sign.
std::vector<Integer> digitsOf(const Integer& value) {
    const Integer base{1000};
    Integer rest = value < 0 ? Integer{-value} : value;
    std::vector<Integer> digits;
    while (rest != 0) {
        Integer digit = rest % base;
        digits.push_back(value < 0 ? Integer{-digit} : std::move(digit));
        rest /= base;
    }
    return digits;
}

// At (from, from) the block of N's k digits a_j: a_0..a_(k-1) along its
// first row, and row r (r ≥ 1) with -1000 in column r - 1 and 1 in column
// r. Adding 1000 times each column to the one before it, from the last,
// clears the -1000s and leaves a_0 + 1000·a_1 + ... = N in the corner, so
// its determinant is N; the minor without the first row and column is a
// unit triangle, so its other invariant factors are 1. Returns k.
std::size_t placeDigits(Grid& g, std::size_t from, const Integer& value) {
    const std::vector<Integer> digits = digitsOf(value);
    for (std::size_t j = 0; j < digits.size(); ++j) g.at(from, from + j) = digits[j];
    for (std::size_t r = 1; r < digits.size(); ++r) {
        g.at(from + r, from + r - 1) = -1000;
        g.at(from + r, from + r) = 1;
    }
    return digits.size();
}

Grid middleOf(const SmithForm& form) {
    const auto n = static_cast<std::size_t>(form.order);
    Grid g{.n = n, .cells = std::vector<Integer>(n * n)};
    std::size_t used = 0;
    for (const Integer& s : form.invariants) {
        const std::size_t k = form.wordEntries ? digitsOf(s).size() : 1;
        if (used + k + static_cast<std::size_t>(form.zeros) > n)
            throw std::invalid_argument("the invariants and zeros do not fit the order");
        if (form.wordEntries) {
            (void)placeDigits(g, used, s);
        } else {
            g.at(used, used) = s;
        }
        used += k;
    }
    if (used + static_cast<std::size_t>(form.zeros) > n)
        throw std::invalid_argument("the zeros do not fit the order");
    for (; used + static_cast<std::size_t>(form.zeros) < n; ++used) g.at(used, used) = 1;
    return g;
}

// g becomes L·U·g (rows) or g·L·U (columns), L and U unit triangles with
// random entries in -mix..mix: row i takes multiples of rows that have not
// yet changed, so each pass is one triangular factor.
void mix(Grid& g, bool rows, const Integer& bound, std::mt19937& random) {
    const auto add = [&](std::size_t to, std::size_t from, const Integer& factor) {
        for (std::size_t k = 0; k < g.n; ++k) {
            if (rows) {
                g.at(to, k) += factor * g.at(from, k);
            } else {
                g.at(k, to) += factor * g.at(k, from);
            }
        }
    };
    for (std::size_t to = g.n; to-- > 0;) {
        for (std::size_t from = 0; from < to; ++from) add(to, from, randomUpTo(bound, random));
    }
    for (std::size_t to = 0; to < g.n; ++to) {
        for (std::size_t from = to + 1; from < g.n; ++from)
            add(to, from, randomUpTo(bound, random));
    }
}

}  // namespace

Integer randomUpTo(const Integer& bound, std::mt19937& random) {
    const Integer span = 2 * bound + 1;
    // 64 bits beyond the span's make the remainder as good as uniform.
    const Integer word = fromWord(std::uint64_t{1} << 32);
    Integer x = 0;
    for (double bits = log2Magnitude(span) + 64; bits > 0; bits -= 32) x = x * word + random();
    return x % span - bound;
}

Generated withSmithForm(const SmithForm& form, std::mt19937& random) {
    Grid g = middleOf(form);
    mix(g, true, form.mix, random);
    mix(g, false, form.mix, random);
    Generated out{.matrix = Matrix{form.order}, .determinant = 0};
    for (int i = 1; i <= form.order; ++i) {
        for (int j = 1; j <= form.order; ++j)
            out.matrix(i, j) =
                Rational{g.at(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - 1))};
    }
    if (form.zeros == 0) out.determinant = Rational{exact::product(form.invariants)};
    return out;
}

Generated withDenominators(const Generated& g, const std::vector<Integer>& rows,
                           const std::vector<Integer>& columns) {
    const int n = g.matrix.order();
    Generated out{.matrix = Matrix{n}, .determinant = g.determinant};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const Integer& r = rows[static_cast<std::size_t>(i - 1)];
            const Integer& c = columns[static_cast<std::size_t>(j - 1)];
            out.matrix(i, j) = g.matrix(i, j) / Rational{Integer{r * c}};
        }
    }
    out.determinant /= Rational{Integer{exact::product(rows) * exact::product(columns)}};
    return out;
}

}  // namespace exact::test
