// Fractions over one denominator in lowest terms (exact/lowest_terms.hpp).
#include "exact/lowest_terms.hpp"

#include <cstdint>
#include <numeric>
#include <thread>

#include "exact/crt.hpp"
#include "exact/invariant.hpp"

namespace exact {

void ProductModulo::take(const Integer& x) {
    expectInvariant(
        [&] {
            // The first call claims the part for its thread; a default id stands for no thread
            // yet.
            if (taker_ == std::thread::id{}) taker_ = std::this_thread::get_id();
            return taker_ == std::this_thread::get_id();
        },
        "a part of the product is taken from one thread only");
    if (!isZero(x)) join(x);
}

void ProductModulo::join(const Integer& x) {
    multiply(scratch_, value_, x);
    // Reducing after each factor keeps the value below the modulus in size and leaves its gcd with
    // the modulus as it was: modulo 12, 10 and 9 give 90 % 12 = 6, and both 90 and 6 share 6 with
    // 12.
    value_ = scratch_ % modulus_;
}

// shared_ is worked out from magnitude_, so magnitude_ must stay declared before it.
LowestTerms::LowestTerms(const Integer& d, const Integer& product)
    : magnitude_(d < 0 ? Integer{-d} : d),
      negative_(d < 0),
      shared_(greatestCommonDivisor(product, magnitude_)) {
    if (const auto word = modular::small(shared_, std::int64_t{1} << 62))
        sharedWord_ = static_cast<std::uint64_t>(*word);
}

void LowestTerms::set(Rational& q, const Integer& a) const {
    if (isZero(a)) {
        setInteger(q, a);
    } else if (sharedWord_) {
        // gcd(a, s) = gcd(a mod s, s), so one word reduction replaces a big gcd. With d = -12 and
        // s = 6, a = 10 leaves 4, g is 2, and q becomes -5/6.
        const std::uint64_t g = std::gcd(modular::residue(a, *sharedWord_), *sharedWord_);
        modular::setLowest(q, a, magnitude_, g, negative_);
    } else {
        modular::setLowest(q, a, magnitude_, greatestCommonDivisor(a, shared_), negative_);
    }
    // s = gcd(P, d) held every prime that a shares with d only if a was one
    // of P's factors.
    expectInvariant(
        [&] {
            return denominatorOf(q) > 0 &&
                   greatestCommonDivisor(numeratorOf(q), denominatorOf(q)) == 1 &&
                   numeratorOf(q) * magnitude_ == (negative_ ? Integer{-a} : a) * denominatorOf(q);
        },
        "a/d in lowest terms");
}

void LowestTerms::reduce(Rational& q) const {
    // Copied out first, because set() writes q while it still needs a.
    const Integer a = numeratorOf(q);
    set(q, a);
}

}  // namespace exact
