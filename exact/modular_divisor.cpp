// A large divisor of det B by Dixon's p-adic lifting of one system B·x = b.
#include "exact/modular_divisor.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "exact/crt.hpp"
#include "exact/estimate.hpp"
#include "exact/invariant.hpp"
#include "exact/modular_elimination.hpp"

namespace exact::modular {
namespace {

// B's LU factors modulo p, ready to solve B·x = r modulo p many times,
// each entry of x one sum of products (Field::dot) with a row of L or U.
class Factors {
public:
    Factors(const Field& f, std::vector<Word> a, std::size_t n)
        : f_(f), n_(n), determinant_(determinantModulo(f, a, n, &swaps_)) {
        if (determinant_ == 0) return;
        lu_ = std::move(a);
        for (std::size_t i = 0; i < n; ++i)
            inverses_.push_back(f.prepare(f.plainInverse(lu_[i * n + i])));
    }
    [[nodiscard]] Word determinant() const noexcept { return determinant_; }

    // r becomes B⁻¹·r modulo p.
    void solve(std::vector<Word>& r) const noexcept {
        for (std::size_t k = 0; k < n_; ++k) std::swap(r[k], r[swaps_[k]]);
        for (std::size_t i = 0; i < n_; ++i)
            r[i] = f_.subtract(r[i], f_.dot(&lu_[i * n_], r.data(), i));
        for (std::size_t i = n_; i-- > 0;) {
            const Word sum = f_.dot(&lu_[i * n_ + i + 1], &r[i + 1], n_ - i - 1);
            r[i] = f_.multiply(inverses_[i], f_.subtract(r[i], sum));
        }
    }

private:
    const Field& f_;
    std::size_t n_;
    std::vector<std::size_t> swaps_;
    Word determinant_;
    std::vector<Word> lu_;
    std::vector<Field::Prepared> inverses_;
};

Word residueOf(std::int64_t x, Word p) noexcept {
    const auto r = static_cast<Word>(static_cast<std::uint64_t>(x < 0 ? -x : x) % p);
    return x >= 0 || r == 0 ? r : p - r;
}

// The p-adic digits of x = B⁻¹·b, L of them for each entry, digit i of
// entry j at [i·n + j]. b's entries are 1 and -1, in a fixed pattern.
std::vector<Word> liftedDigits(const std::vector<std::int64_t>& b, std::size_t n, const Field& f,
                               const Factors& factors, std::size_t steps) {
    std::vector<std::int64_t> r(n);
    for (std::size_t k = 0; k < n; ++k) r[k] = std::popcount(k * 0x9e3779b9u) % 2 == 0 ? 1 : -1;
    std::vector<Word> digits(steps * n), x(n);
    const Word p = f.prime();
    for (std::size_t step = 0; step < steps; ++step) {
        for (std::size_t k = 0; k < n; ++k) x[k] = residueOf(r[k], p);
        factors.solve(x);
        std::copy(x.begin(), x.end(), digits.begin() + static_cast<std::ptrdiff_t>(step * n));
        // r - B·x is a multiple of p, and the quotient is as small as r was.
        for (std::size_t k = 0; k < n; ++k) {
            SignedWide t = r[k];
            const std::int64_t* row = &b[k * n];
            for (std::size_t j = 0; j < n; ++j)
                t -= SignedWide{row[j]} * static_cast<SignedWide>(x[j]);
            r[k] = static_cast<std::int64_t>(t / static_cast<SignedWide>(p));
        }
    }
    return digits;
}

// The denominator b of the fraction a/b ≡ x (mod m) with |a| ≤ bound and
// 0 < b, by the extended Euclidean algorithm on m and x: each remainder
// r_i ≡ t_i·x (mod m), and the first at most the bound gives a = r_i,
// b = |t_i| (Wang's rational reconstruction).
Integer denominatorFor(const Integer& x, const Integer& m, const Integer& bound) {
    Integer r0 = m, r1 = x, t0 = 0, t1 = 1, q;
    while (r1 > bound) {
        q = r0 / r1;
        r0 -= q * r1;
        std::swap(r0, r1);
        t0 -= q * t1;
        std::swap(t0, t1);
    }
    return t1 < 0 ? Integer{-t1} : t1;
}

// x mod m between -m/2 and m/2, for x ≥ 0.
Integer symmetric(const Integer& x, const Integer& m, const Integer& half) {
    Integer y = x % m;
    if (y > half) y -= m;
    return y;
}

// |numerator| ≤ n·2^adjugateBits = N, denominator ≤ 2^determinantBits = D.
double numeratorBitsOf(std::size_t n, double adjugateBits) noexcept {
    return std::ceil(adjugateBits + std::log2(static_cast<double>(n)) + 1);
}

// The digits L with p^L above 2·N·D.
std::size_t liftingSteps(double numeratorBits, double determinantBits) noexcept {
    return static_cast<std::size_t>(
        std::ceil((numeratorBits + determinantBits + 2) / kBitsPerPrime));
}

}  // namespace

bool liftable(const std::vector<std::int64_t>& b, std::size_t n) noexcept {
    std::uint64_t largest = 1;
    for (const std::int64_t x : b)
        largest = std::max(largest, static_cast<std::uint64_t>(x < 0 ? -x : x));
    // |t| < (n·largest + 1)·2^kPrimeBits, and |r| ≤ n·largest + 1 fits a word.
    const auto bits = static_cast<int>(std::bit_width(largest) + std::bit_width(n + 1) + 1);
    return bits + kPrimeBits < 8 * static_cast<int>(sizeof(SignedWide)) - 1 && bits < 62;
}

std::optional<Divisor> determinantDivisor(const std::vector<std::int64_t>& b, std::size_t n,
                                          Word prime, double adjugateBits, double determinantBits) {
    const Field f{prime};
    std::vector<Word> a(n * n);
    for (std::size_t e = 0; e < a.size(); ++e) a[e] = residueOf(b[e], prime);
    const Factors factors{f, std::move(a), n};
    if (factors.determinant() == 0) return std::nullopt;
    const double numeratorBits = numeratorBitsOf(n, adjugateBits);
    const std::size_t steps = liftingSteps(numeratorBits, determinantBits);
    const std::vector<Word> digits = liftedDigits(b, n, f, factors, steps);
    Integer modulus = 1;
    for (std::size_t s = 0; s < steps; ++s) multiplyAdd(modulus, prime, 0);
    const Integer half = modulus / 2;
    const Integer bound = power(2, static_cast<unsigned>(numeratorBits));
    Integer d = 1, x;
    for (std::size_t j = 0; j < n; ++j) {
        x = 0;
        for (std::size_t s = steps; s-- > 0;) multiplyAdd(x, prime, digits[s * n + j]);
        // Already d·x_j is a whole number of at most N: nothing new below.
        const Integer y = symmetric(x * d, modulus, half);
        if (y <= bound && y >= -bound) continue;
        const Integer den = denominatorFor(x, modulus, bound);
        expectInvariant(
            [&] {
                const Integer a = symmetric(x * den, modulus, half);
                return den > 0 && a <= bound && a >= -bound;
            },
            "the reconstructed ratio a/b is x modulo p^L, with |a| within the bound");
        // Beyond the bounds, or sharing a factor p with the numerator (the
        // pair would not be in lowest terms): never with the true bounds.
        if (log2Magnitude(den) > determinantBits || residue(den, prime) == 0) return std::nullopt;
        d = lcm(d, den);
    }
    return Divisor{.value = d, .prime = prime, .determinant = factors.determinant()};
}

std::size_t divisorScratchBytes(std::size_t n, double adjugateBits,
                                double determinantBits) noexcept {
    const std::size_t steps = liftingSteps(numeratorBitsOf(n, adjugateBits), determinantBits);
    const std::size_t square = n * n * sizeof(Word);
    const std::size_t factors = square + n * (sizeof(std::size_t) + sizeof(Field::Prepared));
    const std::size_t digits = steps * n * sizeof(Word) + 2 * n * sizeof(Word);
    // modulus, half, bound, d, x, y, den, and the Euclidean steps' five,
    // each below p^L; a product of two of them counted as two.
    constexpr double kNumbers = 14;
    const double numbers =
        kNumbers * static_cast<double>(integerBytes(static_cast<double>(steps) * kBitsPerPrime));
    return std::max(factors + determinantScratchBytes(n), factors + digits) +
           static_cast<std::size_t>(numbers);
}

}  // namespace exact::modular
