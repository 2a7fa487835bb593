// Arithmetic modulo a word-sized prime in Montgomery's form, and the list of primes.
#include "exact/modular_word.hpp"

#include <array>
#include <cstdint>
#include <new>
#include <type_traits>

#include "exact/invariant.hpp"

namespace exact::modular {
namespace {

// -1/p modulo R: Newton's step doubles the bits that are right, from the
// 3 that p·p ≡ 1 (mod 8) gives.
Word negatedInverse(Word p) noexcept {
    Word inverse = p;
    for (int i = 0; i < 6; ++i) inverse *= 2 - p * inverse;
    return static_cast<Word>(0 - inverse);
}

// Whether the odd number n > 37 is a prime to base a: a strong probable prime.
bool strongProbablePrime(const Field& f, Word n, Word a) noexcept {
    Word d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    const Word minusOne = f.subtract(0, f.one());
    Word x = f.power(f.in(a), d);
    if (x == f.one() || x == minusOne) return true;
    for (int i = 1; i < s; ++i) {
        x = f.multiply(x, x);
        if (x == minusOne) return true;
    }
    return false;
}

// The first twelve primes as bases decide every number below 3.3·10^24.
bool isPrime(Word n) noexcept {
    constexpr std::array<Word, 12> kBases{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    for (const Word b : kBases) {
        if (n % b == 0) return false;
    }
    const Field f{n};
    for (const Word b : kBases) {
        if (!strongProbablePrime(f, n, b)) return false;
    }
    return true;
}

}  // namespace

Field::Field(Word prime) noexcept : p_(prime), negInverse_(negatedInverse(prime)) {
    rModP_ = static_cast<Word>(0 - p_) % p_;
    rSquared_ = static_cast<Word>((Wide{rModP_} << kWordBits) % p_);
    rCubed_ = multiply(rSquared_, rSquared_);
}

Word Field::power(Word a, Word exponent) const noexcept {
    Word result = one();
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0) result = multiply(result, a);
        a = multiply(a, a);
    }
    return result;
}

// The extended Euclidean algorithm on p and x: each remainder r_i ≡ t_i·x
// (mod p), and the last non-zero one is 1. About twice as fast as Fermat's
// x^(p-2), whose products depend each on the one before.
Word Field::plainInverse(Word x) const noexcept {
    using Signed = std::make_signed_t<Word>;
    Word r0 = p_, r1 = x;
    Signed t0 = 0, t1 = 1;  // |t_i| ≤ p
    while (r1 != 0) {
        // A quotient is 1 about four times in ten (Gauss-Kuzmin): a
        // subtraction then, rather than a division.
        const Word q = r0 - r1 < r1 ? 1 : r0 / r1;
        const Word r2 = r0 - q * r1;
        r0 = r1;
        r1 = r2;
        const Signed t2 = t0 - static_cast<Signed>(q) * t1;
        t0 = t1;
        t1 = t2;
    }
    const Word inverse =
        t0 < 0 ? static_cast<Word>(t0 + static_cast<Signed>(p_)) : static_cast<Word>(t0);
    // x = 0 (or a multiple of p) has none: the loop then ends on r0 = p.
    expectInvariant([&] { return x % p_ != 0 && multiply(in(x), in(inverse)) == one(); },
                    "the residue has an inverse modulo the prime");
    return inverse;
}

// a = x·R: 1/a = 1/(x·R), and R³/(x·R) read in Montgomery's form is 1/x.
Word Field::inverse(Word a) const noexcept {
    return multiply(plainInverse(a), rCubed_);
}

// The first primes below 2^62, as 2^62 less each: the search below finds
// the same ones (a test checks it), but a calculation on a small matrix
// would spend as long finding its primes as using them.
constexpr std::array<std::uint64_t, 32> kFirstBelow62{
    57,  87,  117, 143, 153, 167, 171, 195, 203, 273, 287, 317, 443, 483,  495,  575,
    581, 603, 633, 663, 765, 773, 777, 791, 813, 831, 923, 981, 993, 1001, 1007, 1017};

Word Primes::next() {
    if constexpr (kPrimeBits == 62) {
        if (known_ < kFirstBelow62.size()) {
            const Word p = (Word{1} << kPrimeBits) - kFirstBelow62[known_++];
            candidate_ = p - 2;
            return p;
        }
    }
    return search();
}

Word Primes::search() {
    constexpr Word kLeast = Word{1} << (kPrimeBits - 1);
    while (candidate_ > kLeast) {
        const Word n = candidate_;
        candidate_ -= 2;
        if (isPrime(n)) return n;
    }
    // Far more primes than any calculation that fits in memory needs.
    throw std::bad_alloc{};
}

}  // namespace exact::modular
