// Internal to exact/: many fractions over one denominator, each in lowest terms.
//
// Lowest terms take the gcd of each numerator with the denominator, and
// beneath an inverse the denominator is the determinant, of about n·log n
// bits: at order 200 a gcd takes about 17 µs there, where a product modulo
// the determinant takes 1 µs, and n² gcds were most of the inverse's time.
// But every numerator a divides the product P of them all, so for each
// prime the power that a shares with d is no more than the power that P
// shares with d: gcd(a, d) = gcd(a, s) with s = gcd(P, d), which is usually
// a few small primes and a single word. P is needed only modulo d, one
// product modulo d a numerator, and s costs one gcd for them all.
#pragma once

#include <cstdint>
#include <optional>
#include <thread>

#include "exact/number.hpp"

namespace exact {

// The product of non-zero integers modulo m > 0, taken one at a time and
// joined from parts (a row each), as threads make them.
class ProductModulo {
public:
    explicit ProductModulo(const Integer& modulus) : modulus_(modulus) {}

    // x joins the product unless it is 0, which no fraction's gcd needs.
    void take(const Integer& x);
    // A part's product joins whole, 0 or not: a part whose product the
    // modulus divides holds every prime of it.
    void join(const ProductModulo& other) { join(other.value_); }
    [[nodiscard]] const Integer& value() const noexcept { return value_; }

private:
    void join(const Integer& x);

    const Integer& modulus_;
    Integer value_{1};
    Integer scratch_;
    // The one thread that takes numerators into this part; set and checked
    // only where the engine's invariants are (exact/invariant.hpp): parts
    // exist so that threads never write one product at once.
    std::thread::id taker_;
};

class LowestTerms {
public:
    // d is not zero; product is that of every numerator that reduce() will
    // be given, modulo |d| (ProductModulo): a numerator outside it may
    // share more of a prime with d than s holds.
    LowestTerms(const Integer& d, const Integer& product);

    // q = a/d in lowest terms; q is not a's storage.
    void set(Rational& q, const Integer& a) const;
    // q, an integer a, becomes a/d in lowest terms.
    void reduce(Rational& q) const;

private:
    Integer magnitude_;  // |d|
    bool negative_;
    Integer shared_;                           // s
    std::optional<std::uint64_t> sharedWord_;  // s, when it fits a word
};

}  // namespace exact
