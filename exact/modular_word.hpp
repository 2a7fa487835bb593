// Internal to exact/: arithmetic modulo a word-sized prime, in Montgomery's
// form, and the primes themselves.
//
// A residue x is kept as x·R mod p with R = 2^(bits of a word); a product
// of two such is reduced by adding the multiple of p that clears its low
// word and keeping the high word, so no division is ever done. With 128-bit
// integers the word has 64 bits and the primes lie just below 2^62; where
// the compiler has none (32-bit processors) the word has 32 bits and the
// primes lie just below 2^30. Either way p < R/4, so a sum of a product and
// m·p never overflows the double word. The primes differ between the two,
// the answers do not: they are reconstructed from enough primes to be exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace exact::modular {

#if defined(__SIZEOF_INT128__)
using Word = std::uint64_t;
__extension__ using Wide = unsigned __int128;
__extension__ using SignedWide = __int128;
#else
using Word = std::uint32_t;
using Wide = std::uint64_t;
using SignedWide = std::int64_t;
#endif

constexpr int kWordBits = 8 * sizeof(Word);
constexpr int kPrimeBits = kWordBits - 2;  // every prime is below 2^kPrimeBits
// Every prime is above 2^(kPrimeBits - 1): it brings this many bits to the
// product of the primes, at least.
constexpr int kBitsPerPrime = kPrimeBits - 1;

class Field {
public:
    explicit Field(Word prime) noexcept;

    [[nodiscard]] Word prime() const noexcept { return p_; }
    [[nodiscard]] Word multiply(Word a, Word b) const noexcept { return reduce(Wide{a} * b); }
    [[nodiscard]] Word add(Word a, Word b) const noexcept {
        const Word s = a + b;
        return s >= p_ ? s - p_ : s;
    }
    [[nodiscard]] Word subtract(Word a, Word b) const noexcept {
        return a >= b ? a - b : a + (p_ - b);
    }
    // A factor made ready for many products with plain residues (Shoup's
    // way): with w = floor(factor·R / p), factor·x - floor(w·x / R)·p is
    // factor·x mod p or that plus p, so one high product and two low ones
    // do what Montgomery's reduction does with two high ones.
    struct Prepared {
        Word factor;
        Word quotient;  // w
    };
    [[nodiscard]] Prepared prepare(Word factor) const noexcept {
        return {factor, static_cast<Word>((Wide{factor} << kWordBits) / p_)};
    }
    // factor·x mod p, for plain residues factor and x.
    [[nodiscard]] Word multiply(const Prepared& f, Word x) const noexcept {
        const auto q = static_cast<Word>((Wide{f.quotient} * x) >> kWordBits);
        const Word r = static_cast<Word>(f.factor * x - q * p_);
        return r >= p_ ? r - p_ : r;
    }
    // x[0]·y[0] + ... + x[len-1]·y[len-1] mod p, for plain residues: the
    // products are summed in a double word and reduced once at the end,
    // which makes a long sum about one multiplication a term.
    [[nodiscard]] Word dot(const Word* x, const Word* y, std::size_t len) const noexcept {
        // reduce() leaves sum/R; R²/R brings it back.
        return multiply(reduce(sumOfProducts(x, y, len)), rSquared_);
    }
    // The same sum when the y are in Montgomery's form, as a plain residue:
    // their factor R is what reduce() takes away, one product sooner.
    [[nodiscard]] Word dotMontgomery(const Word* x, const Word* y, std::size_t len) const noexcept {
        return reduce(sumOfProducts(x, y, len));
    }
    [[nodiscard]] Word inverse(Word a) const noexcept;  // a is not 0
    // 1/x for a plain residue x, not 0, as a plain residue.
    [[nodiscard]] Word plainInverse(Word x) const noexcept;
    [[nodiscard]] Word power(Word a, Word exponent) const noexcept;
    // A residue below p, to and from Montgomery's form.
    [[nodiscard]] Word in(Word x) const noexcept { return multiply(x, rSquared_); }
    [[nodiscard]] Word out(Word a) const noexcept { return reduce(Wide{a}); }
    [[nodiscard]] Word one() const noexcept { return rModP_; }

private:
    // The sum of the products x[m]·y[m], below p·R. Every 8 terms the high
    // word is brought below p (it is below 8p, as p > R/8), which leaves the
    // sum below p·R and room for 8 more products (each below p² < R²/16)
    // before R².
    [[nodiscard]] Wide sumOfProducts(const Word* x, const Word* y, std::size_t len) const noexcept {
        Wide sum = 0;
        for (std::size_t m = 0; m < len;) {
            const std::size_t end = len - m < 8 ? len : m + 8;
            for (; m < end; ++m) sum += Wide{x[m]} * y[m];
            sum = (Wide{belowP(static_cast<Word>(sum >> kWordBits))} << kWordBits) |
                  static_cast<Word>(sum);
        }
        return sum;
    }
    // x mod p for x < 8p.
    [[nodiscard]] Word belowP(Word x) const noexcept {
        if (x >= 4 * p_) x -= 4 * p_;
        if (x >= 2 * p_) x -= 2 * p_;
        return x >= p_ ? x - p_ : x;
    }
    [[nodiscard]] Word reduce(Wide t) const noexcept {
        const Word m = static_cast<Word>(t) * negInverse_;
        const auto u = static_cast<Word>((t + Wide{m} * p_) >> kWordBits);
        return u >= p_ ? u - p_ : u;
    }

    Word p_;
    Word negInverse_;  // -1/p modulo R
    Word rModP_;       // R mod p: 1 in Montgomery's form
    Word rSquared_;    // R² mod p
    Word rCubed_;      // R³ mod p
};

// The k-th prime below 2^kPrimeBits, counting down from k = 0; the same
// list on every run. Each is found by a Miller-Rabin test whose bases make
// it exact below 2^64.
class Primes {
public:
    [[nodiscard]] Word next();
    // The next prime as found by testing the candidates from where the
    // last one ended; next() takes the first ones from a table instead.
    [[nodiscard]] Word search();

private:
    Word candidate_ = (Word{1} << kPrimeBits) - 1;
    std::size_t known_ = 0;  // primes taken from the table
};

}  // namespace exact::modular
