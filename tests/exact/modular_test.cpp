// The multimodular engine against fraction-free elimination, the reference,
// on every kind of matrix: integer and rational, singular and
// rank-deficient, large entries, determinants that a prime of its own
// divides; and its memory guard and progress.
#include "exact/modular.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exact/estimate.hpp"
#include "exact/modular_word.hpp"
#include "progress/progress.hpp"
#include "tests/support/exact_generators.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::product;
using test::randomMatrix;
using test::textsOf;

// Both engines, every result, with the matrix named on failure.
void expectSameAsBareiss(const Matrix& m, unsigned threads, const std::string& what) {
    SCOPED_TRACE(what + ", order " + std::to_string(m.order()) + ", " + std::to_string(threads) +
                 " threads");
    const Options options{.threads = threads};
    const std::optional<Rational> d = modularDeterminant(m, options);
    ASSERT_TRUE(d.has_value());
    const Solution reference = bareissSolve(m, options);
    EXPECT_EQ(text(*d), text(reference.determinant));
    const std::optional<Solution> s = modularSolve(m, options);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(text(s->determinant), text(reference.determinant));
    ASSERT_EQ(s->inverse.has_value(), reference.inverse.has_value());
    if (!reference.inverse) return;
    EXPECT_EQ(textsOf(s->inverse->adjugate), textsOf(reference.inverse->adjugate));
    EXPECT_EQ(textsOf(s->inverse->inverse), textsOf(reference.inverse->inverse));
}

// Entries from -2^bits to 2^bits, some of them negative.
Matrix wideMatrix(int n, std::mt19937& random, unsigned bits) {
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            Integer x = power(2, bits) - fromWord(random());
            if (random() % 2 == 0) x = -x;
            m(i, j) = x;
        }
    }
    return m;
}

// Row `to` becomes a combination of the rows before it: rank n - 1 or less.
void dependRow(Matrix& m, int to, std::mt19937& random) {
    for (int j = 1; j <= m.order(); ++j) m(to, j) = 0;
    for (int from = 1; from < to; ++from) {
        const Rational factor = ratio(static_cast<int>(random() % 7) - 3, 1 + random() % 4);
        for (int j = 1; j <= m.order(); ++j) m(to, j) += factor * m(from, j);
    }
}

TEST(ModularEngine, AgreesWithBareissOnRandomIntegerAndRationalMatrices) {
    std::mt19937 random(30);
    for (int n = 1; n <= 60; n += n < 12 ? 1 : 7) {
        expectSameAsBareiss(randomMatrix(n, random, 1), 1 + n % 2, "integers");
        expectSameAsBareiss(randomMatrix(n, random, 12), 2 - n % 2, "fractions");
    }
}

TEST(ModularEngine, AgreesOnSingularAndRankDeficientMatrices) {
    std::mt19937 random(31);
    for (const int n : {1, 2, 3, 7, 21, 40}) {
        expectSameAsBareiss(Matrix{n}, 2, "zero");
        Matrix m = randomMatrix(n, random, 5);
        for (int j = 1; j <= n; ++j) m((n + 1) / 2, j) = 0;
        expectSameAsBareiss(m, 1, "a zero row");
        if (n < 3) continue;
        m = randomMatrix(n, random, n % 2 == 0 ? 1 : 6);
        dependRow(m, n, random);
        dependRow(m, n - 1, random);
        expectSameAsBareiss(m, 2, "rank n - 2");
    }
}

TEST(ModularEngine, AgreesOnEntriesBeyondAWordAndAtItsEdge) {
    std::mt19937 random(32);
    for (const unsigned bits : {60u, 61u, 62u, 63u, 64u, 200u}) {
        expectSameAsBareiss(wideMatrix(5, random, bits), 2, std::to_string(bits) + "-bit entries");
        expectSameAsBareiss(wideMatrix(23, random, bits), 1, std::to_string(bits) + "-bit entries");
    }
}

// The table of first primes and the search behind it give the same list,
// on through the table's end: a wrong or missing entry would still pass
// every agreement test below, only with other primes.
TEST(ModularPrimes, TableAgreesWithTheSearchAndGoesOnPastIt) {
    modular::Primes table, searched;
    for (int k = 0; k < 40; ++k) {
        const modular::Word p = table.next();
        EXPECT_EQ(p, searched.search()) << "prime " << k;
        EXPECT_LT(p, modular::Word{1} << modular::kPrimeBits);
        EXPECT_GT(p, modular::Word{1} << (modular::kPrimeBits - 1));
    }
}

// Field::dot against a product at a time, at the words' worst (every
// residue p - 1, so the double word comes nearest to overflowing between
// its reductions) and on residues spread over the field, for lengths
// around its steps of 8.
TEST(ModularField, DotAgreesWithOneProductAtATime) {
    modular::Primes primes;
    std::mt19937_64 random(5);
    for (int k = 0; k < 3; ++k) {
        const modular::Field f{primes.next()};
        const modular::Word p = f.prime();
        for (const std::size_t len : {0, 1, 7, 8, 9, 16, 17, 100, 401}) {
            std::vector<modular::Word> top(len, p - 1), x(len), y(len);
            for (std::size_t m = 0; m < len; ++m) {
                x[m] = static_cast<modular::Word>(random() % p);
                y[m] = static_cast<modular::Word>(random() % p);
            }
            for (const auto& [u, v] : {std::pair{top, top}, std::pair{x, y}}) {
                modular::Word expected = 0;
                for (std::size_t m = 0; m < len; ++m)
                    expected = f.add(expected, f.out(f.multiply(f.in(u[m]), f.in(v[m]))));
                EXPECT_EQ(f.dot(u.data(), v.data(), len), expected) << "length " << len;
            }
        }
    }
}

// The bounds an integer matrix of words gets without big numbers are the
// general ones: the same Hadamard bound on every k-minor, and the same
// footprint, for small entries and for entries near a word's edge; and the
// determinant's two alone (determinantBits) are the last two of them, the
// smallest norm the one left out of the (n-1)-minors'.
TEST(ModularBounds, WordsGiveTheGeneralBounds) {
    std::mt19937_64 random(8);
    for (const auto& [n, largest] : std::vector<std::pair<int, std::int64_t>>{
             {1, 9}, {3, 0}, {7, 9}, {30, 1000}, {12, std::int64_t{1} << 60}}) {
        Matrix m{n};
        std::vector<std::int64_t> words;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                const auto span = static_cast<std::uint64_t>(2 * largest + 1);
                const std::int64_t x = static_cast<std::int64_t>(random() % span) - largest;
                words.push_back(x);
                m(i, j) = Rational{Integer{std::to_string(x)}};
            }
        }
        const MinorsAndFootprint general = minorsAndFootprint(m);
        const MinorsAndFootprint fast = minorsAndFootprint(words, static_cast<std::size_t>(n));
        ASSERT_EQ(fast.minorBits.size(), general.minorBits.size());
        for (std::size_t k = 0; k < fast.minorBits.size(); ++k)
            EXPECT_NEAR(fast.minorBits[k], general.minorBits[k], 1e-6) << n << " minor " << k;
        const DeterminantBits last = determinantBits(words, static_cast<std::size_t>(n));
        EXPECT_NEAR(last.adjugate, general.minorBits[static_cast<std::size_t>(n - 1)], 1e-6) << n;
        EXPECT_NEAR(last.determinant, general.minorBits[static_cast<std::size_t>(n)], 1e-6) << n;
        EXPECT_NEAR(static_cast<double>(fast.footprint.solve),
                    static_cast<double>(general.footprint.solve),
                    1e-3 * static_cast<double>(general.footprint.solve))
            << n;
    }
}

// det = the first primes the engine takes, so that they leave no adjugate
// and others take their place: L·diag(p0·p1, 1, ...)·U with unit
// triangular L and U mixing it all through.
TEST(ModularEngine, AgreesWhenTheDeterminantIsAMultipleOfItsOwnPrimes) {
    modular::Primes primes;
    const Integer p0 = fromWord(primes.next()), p1 = fromWord(primes.next());
    std::mt19937 random(33);
    for (const int n : {1, 2, 6, 25}) {
        Matrix lower = test::identity(n), upper = test::identity(n), middle = test::identity(n);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j < i; ++j) {
                lower(i, j) = static_cast<int>(random() % 19) - 9;
                upper(j, i) = static_cast<int>(random() % 19) - 9;
            }
        }
        middle(1, 1) = p0;
        expectSameAsBareiss(product(product(lower, middle), upper), 1, "det p0");
        middle(1, 1) = -p0 * p1;
        expectSameAsBareiss(product(product(lower, middle), upper), 2, "det -p0*p1");
    }
}

// L·middle·U with unit triangular L and U (entries -2..2) mixing it through.
Matrix mixed(const Matrix& middle, std::mt19937& random) {
    const int n = middle.order();
    Matrix lower = test::identity(n), upper = test::identity(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j < i; ++j) {
            lower(i, j) = static_cast<int>(random() % 5) - 2;
            upper(j, i) = static_cast<int>(random() % 5) - 2;
        }
    }
    return product(product(lower, middle), upper);
}

// From order 40 a divisor of det B comes from one system solved exactly by
// lifting, and is the largest of B's invariant factors: with a diagonal
// diag(1, 2, ..., 2, 6) inside, the rest (2^k) takes primes of its own;
// and where the lifting's prime divides det B, or the entries are large,
// the answers stay the same.
TEST(ModularEngine, AgreesWhereTheLiftingFindsOnlyPartOfTheDeterminant) {
    std::mt19937 random(36);
    const Integer first = fromWord(modular::Primes{}.next());
    for (const int n : {40, 45, 61}) {
        Matrix middle = test::identity(n);
        for (int i = 2; i <= n; ++i) middle(i, i) = i == n ? 6 : 2;
        expectSameAsBareiss(mixed(middle, random), 1 + n % 2, "invariant factors 1, 2, ..., 6");
        middle = test::identity(n);
        middle(n, n) = first * 3;
        expectSameAsBareiss(mixed(middle, random), 2, "det 3 times the lifting's prime");
    }
    expectSameAsBareiss(wideMatrix(44, random, 40), 2, "40-bit entries");
    expectSameAsBareiss(wideMatrix(41, random, 63), 1, "63-bit entries");
}

// Between the two engines' footprints the multimodular one declines and
// the choice falls back to Bareiss's, which still fits, with its answer.
TEST(ModularEngine, DeclinesWhereOnlyBareissFits) {
    std::mt19937 random(34);
    const Matrix m = randomMatrix(40, random, 1);
    const std::size_t needed = footprint(m).solve;
    const std::size_t bound = needed + needed / 4 + (std::size_t{600} << 10);
    ASSERT_TRUE(fitsInMemory(needed, bound));
    EXPECT_FALSE(modularSolve(m, {.memoryBound = bound, .threads = 1}).has_value());
    const Solution s = solve(m, {.memoryBound = bound, .threads = 1});
    EXPECT_EQ(text(s.determinant), text(bareissDeterminant(m, {})));
    EXPECT_TRUE(modularSolve(m, {.memoryBound = bound * 2, .threads = 1}).has_value());
}

class Shares final : public progress::Progress {
public:
    void advance(double share) noexcept override { seen.push_back(share); }
    void finish() noexcept override { ++finished; }
    std::vector<double> seen;
    int finished = 0;
};

TEST(ModularEngine, TellsItsProgressPerPrimeUpToTheWholeAndFinishesOnce) {
    std::mt19937 random(35);
    const Matrix m = randomMatrix(30, random, 3);
    for (const unsigned threads : {1u, 2u}) {
        Shares determinant, solution;
        (void)modularDeterminant(m, {.progress = &determinant, .threads = threads});
        (void)modularSolve(m, {.progress = &solution, .threads = threads});
        for (const Shares* s : {&determinant, &solution}) {
            EXPECT_EQ(s->finished, 1);
            // With a helper, the helper may take every prime before the
            // caller's thread takes one: then only the end is told.
            ASSERT_GE(s->seen.size(), threads == 1 ? 3u : 1u);
            EXPECT_TRUE(std::is_sorted(s->seen.begin(), s->seen.end()));
            EXPECT_GT(s->seen.front(), 0.0);
            EXPECT_EQ(s->seen.back(), 1.0);
        }
    }
}

// The share told only grows: across the lifting (half the work) and the
// primes after it, and where primes that divide det B are made up for
// before the adjugate is put together.
TEST(ModularProgress, OnlyMovesForward) {
    std::mt19937 random(46);
    modular::Primes primes;
    const Integer p0 = fromWord(primes.next()), p1 = fromWord(primes.next()),
                  p2 = fromWord(primes.next());
    const test::Generated lifted = test::withSmithForm(
        {.order = 45, .invariants = std::vector<Integer>(30, Integer{9})}, random);
    const test::Generated madeUp =
        test::withSmithForm({.order = 14, .invariants = {p0, p0 * p1 * p2}}, random);
    for (const unsigned threads : {1u, 2u}) {
        Shares determinant, solution;
        (void)modularDeterminant(
            lifted.matrix, {.progress = &determinant, .threads = threads, .forceThreads = true});
        (void)modularSolve(madeUp.matrix,
                           {.progress = &solution, .threads = threads, .forceThreads = true});
        for (const Shares* s : {&determinant, &solution}) {
            SCOPED_TRACE(std::to_string(threads) +
                         (s == &determinant ? " threads, the determinant" : " threads, the solve"));
            EXPECT_EQ(s->finished, 1);
            ASSERT_FALSE(s->seen.empty());
            EXPECT_TRUE(std::is_sorted(s->seen.begin(), s->seen.end()))
                << testing::PrintToString(s->seen);
            EXPECT_EQ(s->seen.back(), 1.0);
        }
    }
}

}  // namespace
}  // namespace exact
