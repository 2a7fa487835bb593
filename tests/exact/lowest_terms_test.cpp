// Fractions over one denominator put in lowest terms through the part of
// the denominator that the numerators share, against a gcd of each.
#include "exact/lowest_terms.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "exact/modular.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

Integer integer(const std::string& digits) {
    return digits.front() == '-' ? Integer{-parseDigits(digits.substr(1), 10)}
                                 : parseDigits(digits, 10);
}

// Every numerator over d, as LowestTerms writes it and as ratio() does;
// the product taken in parts of two numerators and joined, as the rows of
// an inverse are.
void expectLowest(const Integer& d, const std::vector<Integer>& numerators) {
    const Integer magnitude = d < 0 ? Integer{-d} : d;
    ProductModulo product{magnitude};
    for (std::size_t k = 0; k < numerators.size(); k += 2) {
        ProductModulo part{magnitude};
        for (std::size_t i = k; i < std::min(k + 2, numerators.size()); ++i)
            part.take(numerators[i]);
        product.join(part);
    }
    const LowestTerms lowest{d, product.value()};
    for (const Integer& a : numerators) {
        Rational q;
        setInteger(q, a);
        lowest.reduce(q);
        EXPECT_EQ(text(q), text(ratio(a, d))) << text(a) << " / " << text(d);
    }
}

struct Shared {
    const char* what;
    std::string d;
    std::vector<std::string> numerators;
};

// 2^61 - 1 and 2^89 - 1 are primes: shared with the denominator, they make
// a shared part beyond a word.
const std::string kPrime61 = "2305843009213693951";
const std::string kPrime89 = "618970019642690137449562111";

TEST(LowestTerms, EachFractionAsAGcdOfItsOwnWouldGiveIt) {
    const std::vector<Shared> cases = {
        {"small primes shared", "360", {"8", "-9", "0", "7", "360", "-45", "1"}},
        {"a negative denominator", "-12", {"8", "-9", "5", "12", "0"}},
        {"a denominator of one", "1", {"5", "-7", "0"}},
        {"a denominator of minus one", "-1", {"5", "-7"}},
        {"a part whose product the denominator divides", "6", {"2", "3", "1"}},
        {"a numerator with more of a prime than the denominator", "24", {"16", "48", "5"}},
        {"a large prime shared", "3713820117856140824697372666", {"6", kPrime89, "5"}},
        {"no prime shared", "35", {"2", "3", "4", "-8"}},
    };
    for (const Shared& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Integer> numerators;
        for (const std::string& a : c.numerators) numerators.push_back(integer(a));
        expectLowest(integer(c.d), numerators);
    }
    // Large primes in the denominator, shared by some numerators and with
    // powers beyond a word: the shared part is a big number.
    const Integer p = integer(kPrime61), q = integer(kPrime89);
    expectLowest(Integer{-p * p * q * 12}, {Integer{p * 5}, Integer{p * p * p}, Integer{q * 9},
                                            Integer{7}, Integer{-p * q * 4}, Integer{0}});
}

// Random denominators built from small and large factors, and numerators
// that share random parts of them.
TEST(LowestTerms, AgreesWithAGcdOnRandomFractions) {
    std::mt19937_64 random{20261217};
    const std::vector<std::uint64_t> factors = {
        2, 3, 5, 7, 11, 13, 1000003, 4294967291, 9223372036854775783u};
    const auto part = [&](int most) {
        Integer x{1};
        const int count = static_cast<int>(random() % static_cast<unsigned>(most + 1));
        for (int k = 0; k < count; ++k) x *= fromWord(factors[random() % factors.size()]);
        return x;
    };
    for (int round = 0; round < 200; ++round) {
        Integer d = part(12) * fromWord(random() | 1);
        if (random() % 2 == 0) d = -d;
        std::vector<Integer> numerators;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < count; ++k) {
            Integer a = part(6) * fromWord(random() % 1000);
            if (random() % 3 == 0) a = -a;
            numerators.push_back(a);
        }
        expectLowest(d, numerators);
    }
}

// A matrix whose inverse's denominators hold large primes that the
// adjugate's entries share with the determinant, through the whole solve.
TEST(LowestTerms, AnInverseWhoseEntriesShareLargePrimesWithTheDeterminant) {
    const int n = 14;
    Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        m(i, i) = 1;
        if (i < n) m(i, i + 1) = i % 3 == 0 ? 2 : 1;
    }
    m(1, 1) = Rational{integer(kPrime61)};
    m(2, 2) = Rational{integer(kPrime61)};
    m(5, 5) = Rational{integer(kPrime89)};
    const std::optional<Solution> s = modularSolve(m, {.threads = 2});
    ASSERT_TRUE(s.has_value());
    const Solution reference = bareissSolve(m, {.threads = 1});
    EXPECT_EQ(text(s->determinant), text(reference.determinant));
    ASSERT_TRUE(s->inverse.has_value() && reference.inverse.has_value());
    EXPECT_EQ(test::textsOf(s->inverse->inverse), test::textsOf(reference.inverse->inverse));
    EXPECT_EQ(test::textsOf(s->inverse->adjugate), test::textsOf(reference.inverse->adjugate));
}

}  // namespace
}  // namespace exact
