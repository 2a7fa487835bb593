// The multimodular engine on matrices of a prescribed determinant and Smith form, on forced
// threads.
//
// Each matrix is checked against fraction-free elimination, the slow
// reference, and against the determinant it was made with, on 1, 2, 3 and
// 8 threads forced whatever the work, so that the threaded determinant, the
// threaded inverse and its threaded rows run on matrices small enough to
// check. The families are chosen for the paths that random matrices almost
// never take: primes of the engine's own that divide the determinant, a
// divisor from the lifting that a later prime divides, a rest after the
// lifting that needs many primes, a rank of n - 1 and n - 2, entries of up
// to a thousand digits, denominators whose lcm is large.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "exact/modular.hpp"
#include "exact/modular_word.hpp"
#include "tests/support/exact_generators.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::Generated;
using test::SmithForm;
using test::textsOf;
using test::withSmithForm;

constexpr unsigned kThreads[] = {1, 2, 3, 8};

// Every result of the multimodular engine on each forced count of threads,
// against the reference and the prescribed determinant.
void expectKnownAnswers(const Generated& g, const std::string& what) {
    SCOPED_TRACE(what + ", order " + std::to_string(g.matrix.order()));
    const Solution reference = bareissSolve(g.matrix, {});
    ASSERT_EQ(text(reference.determinant), text(g.determinant)) << "the reference disagrees";
    for (const unsigned threads : kThreads) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const Options options{.threads = threads, .forceThreads = true};
        const std::optional<Rational> d = modularDeterminant(g.matrix, options);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(text(*d), text(g.determinant));
        const std::optional<Solution> s = modularSolve(g.matrix, options);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(text(s->determinant), text(g.determinant));
        ASSERT_EQ(s->inverse.has_value(), reference.inverse.has_value());
        if (!reference.inverse) continue;
        EXPECT_EQ(textsOf(s->inverse->adjugate), textsOf(reference.inverse->adjugate));
        EXPECT_EQ(textsOf(s->inverse->inverse), textsOf(reference.inverse->inverse));
    }
}

// The engine's first k primes, in the order it takes them: the first is
// the lifting's, the second the first of the run after it.
std::vector<Integer> enginePrimes(int k) {
    modular::Primes primes;
    std::vector<Integer> out;
    for (int i = 0; i < k; ++i) out.push_back(fromWord(primes.next()));
    return out;
}

// The primes from `from` up, k of them, by trial division.
std::vector<Integer> primesFrom(unsigned from, int k) {
    std::vector<Integer> out;
    for (unsigned x = from; static_cast<int>(out.size()) < k; ++x) {
        bool prime = x > 1;
        for (unsigned d = 2; d * d <= x && prime; ++d) prime = x % d != 0;
        if (prime) out.push_back(Integer{x});
    }
    return out;
}

Integer largestEntry(const Matrix& m) {
    Integer largest = 0;
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) {
            const Integer& x = numeratorOf(m(i, j));
            largest = std::max(largest, x < 0 ? Integer{-x} : x);
        }
    }
    return largest;
}

struct Family {
    const char* name;
    SmithForm form;
};

// Primes near the top of a word: the engine's own (every prime it takes
// first divides the determinant, so others make up for their adjugates),
// and ones of 62 bits that it takes only late or never.
TEST(GeneratedMatrices, DeterminantsOfPrimesJustBelowAWord) {
    const std::vector<Integer> p = enginePrimes(4);
    const Integer q1 = power(2, 62) - 1017, q2 = power(2, 62) - 993;
    std::mt19937 random(40);
    const Family families[] = {
        {"the engine's first two", {.order = 8, .invariants = {p[0], p[0] * p[1]}}},
        {"its first four", {.order = 12, .invariants = {p[0] * p[1], p[0] * p[1] * p[2] * p[3]}}},
        {"late 62-bit primes", {.order = 13, .invariants = {q1, q1 * q2, q1 * q2 * p[2]}}},
        {"as digits, the lifting's prime",
         {.order = 41, .invariants = {p[0]}, .wordEntries = true}},
    };
    for (const Family& f : families) expectKnownAnswers(withSmithForm(f.form, random), f.name);
}

TEST(GeneratedMatrices, RankNMinusOneAndNMinusTwo) {
    std::mt19937 random(41);
    for (const int zeros : {1, 2}) {
        for (const int n : {8, 12, 41}) {
            const SmithForm form{.order = n, .invariants = {2, 6}, .zeros = zeros};
            expectKnownAnswers(withSmithForm(form, random), std::to_string(zeros) + " zeros");
        }
    }
}

// Unimodular factors with entries of k digits make entries of about 4k
// digits beside the invariants' own: from one digit to a thousand.
TEST(GeneratedMatrices, EntriesOfOneToAThousandDigits) {
    std::mt19937 random(42);
    const Integer p = enginePrimes(1)[0];
    for (const unsigned digits : {0u, 2u, 25u, 250u}) {
        const std::vector<Integer> invariants =
            digits == 0 ? std::vector<Integer>{2, 6} : std::vector<Integer>{3, 3 * p};
        const SmithForm form{.order = 6, .invariants = invariants, .mix = power(10, digits)};
        const Generated g = withSmithForm(form, random);
        const double expected = 4 * digits + log2Magnitude(invariants.back()) / std::log2(10.0);
        const double found = log2Magnitude(largestEntry(g.matrix)) / std::log2(10.0);
        EXPECT_GT(found, expected * 0.8) << digits << "-digit factors: the largest entry";
        EXPECT_LT(found, expected * 1.1 + 3) << digits << "-digit factors: the largest entry";
        expectKnownAnswers(g, std::to_string(digits) + "-digit factors");
    }
}

// Entry (i, j) over r_i·c_j with distinct primes: each row's scale is r_i
// times every c_j, here the engine's own primes among them.
TEST(GeneratedMatrices, DenominatorsWhoseLcmIsLarge) {
    std::mt19937 random(43);
    for (const int n : {8, 12, 20}) {
        const Generated g = withSmithForm({.order = n, .invariants = {5, 10}}, random);
        std::vector<Integer> columns = primesFrom(1000, n - 2);
        for (const Integer& p : enginePrimes(2)) columns.push_back(p);
        expectKnownAnswers(test::withDenominators(g, primesFrom(101, n), columns),
                           "denominators of distinct primes");
    }
}

// From order 40 a divisor d of det B comes from the lifting, and the run
// after it finds det B / d modulo further primes. Its first prime divides
// d here: that prime has no inverse of d, and must be left out of the
// reconstruction rather than join it as 0 (the guard `d == 0` in
// modular.cpp). The matrix's entries stay words, as the lifting needs.
TEST(ModularLifting, LeavesOutAPrimeThatDividesTheDivisor) {
    const std::vector<Integer> p = enginePrimes(3);
    std::mt19937 random(44);
    const Family families[] = {
        {"det the run's first prime", {.order = 40, .invariants = {p[1]}, .wordEntries = true}},
        {"det 3 times its first two",
         {.order = 48, .invariants = {3, 3 * p[1] * p[2]}, .wordEntries = true}},
    };
    for (const Family& f : families) expectKnownAnswers(withSmithForm(f.form, random), f.name);
}

// A determinant 3^k whose largest invariant factor is small: the lifting
// finds d = 9 and leaves det B / 9 of two or three primes' size, all of
// which the run after it must take (primesFor of what is left, not one).
TEST(ModularLifting, TakesEveryPrimeThatTheRestNeeds) {
    std::mt19937 random(45);
    for (const auto& [n, nines] : std::vector<std::pair<int, int>>{{40, 40}, {45, 36}, {50, 25}}) {
        const SmithForm form{
            .order = n,
            .invariants = std::vector<Integer>(static_cast<std::size_t>(nines), Integer{9})};
        const Generated g = withSmithForm(form, random);
        ASSERT_GT(log2Magnitude(numeratorOf(g.determinant)) - std::log2(9.0), 62)
            << "the rest needs more than one prime";
        expectKnownAnswers(g, std::to_string(nines) + " nines");
    }
}

// The rows of the inverse are shared among threads, and each row keeps the
// product of its numerators apart until all have ended. One product for
// every row would be written by several threads at once: factors lost from
// it leave fractions out of lowest terms, or the big numbers' storage
// broken. The sanitizer builds stop at the first numerator that a second
// thread takes into a part (exact/invariant.hpp); the big-number library
// itself is not instrumented. Elsewhere the race is given many chances to
// show, on 8 threads and rows of numbers of some hundred digits, and shows
// on about half the runs of this test.
TEST(ModularThreads, EveryRowKeepsItsOwnProductOfNumerators) {
    std::mt19937 random(47);
    const std::vector<Integer> p = enginePrimes(1);
    const Generated g =
        withSmithForm({.order = 30, .invariants = {2, 6, 6 * p[0]}, .mix = power(10, 6)}, random);
    const Solution reference = bareissSolve(g.matrix, {});
    ASSERT_TRUE(reference.inverse.has_value());
    const auto expected = textsOf(reference.inverse->inverse);
    for (int run = 0; run < 20; ++run) {
        const std::optional<Solution> s =
            modularSolve(g.matrix, {.threads = 8, .forceThreads = true});
        ASSERT_TRUE(s.has_value() && s->inverse.has_value());
        ASSERT_EQ(textsOf(s->inverse->inverse), expected) << "run " << run;
    }
}

}  // namespace
}  // namespace exact
