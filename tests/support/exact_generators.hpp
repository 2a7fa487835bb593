// Matrices with known answers, made as number-theory libraries make theirs to test their engines.
//
// A middle matrix with the invariant factors chosen, multiplied on both sides
// by random unimodular matrices (a unit lower triangle times a unit upper
// one): these change neither the determinant nor the Smith form, and spread
// the factors through every entry. So the determinant is known before any
// engine runs, and the cases that the engines' rare paths need are made on
// purpose rather than hoped for: a determinant that the engine's own primes
// divide, one whose cofactor after the lifting needs many primes, a rank of
// n - 1 or n - 2, entries of a thousand digits, denominators of a large lcm.
#pragma once

#include <random>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/number.hpp"

namespace exact::test {

struct SmithForm {
    int order = 0;
    // The invariant factors other than 1, positive; the rest of the diagonal
    // is 1 but for `zeros` zeros at its end (rank order - zeros).
    std::vector<Integer> invariants;
    int zeros = 0;
    // Each invariant as a block of its base-1000 digits rather than as one
    // diagonal entry: a block whose determinant is the invariant and whose
    // other invariant factors are 1, so that the entries stay words however
    // large the determinant is, as the engine's lifting needs. The blocks
    // take order - zeros rows at most.
    bool wordEntries = false;
    // The unimodular factors' entries lie in -mix..mix.
    Integer mix = 2;
};

struct Generated {
    Matrix matrix;
    Rational determinant;  // as prescribed
};

// Throws std::invalid_argument when the invariants and zeros do not fit the order.
[[nodiscard]] Generated withSmithForm(const SmithForm& form, std::mt19937& random);

// Entry (i, j) divided by rows[i]·columns[j]: the determinant is divided by
// the product of them all, and row i's denominators have rows[i] times the
// lcm of the columns' as their lcm when these are distinct primes.
[[nodiscard]] Generated withDenominators(const Generated& g, const std::vector<Integer>& rows,
                                         const std::vector<Integer>& columns);

// A uniformly random integer in -bound..bound, for any bound ≥ 0.
[[nodiscard]] Integer randomUpTo(const Integer& bound, std::mt19937& random);

}  // namespace exact::test
