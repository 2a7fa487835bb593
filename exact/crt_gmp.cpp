// The multimodular engine's big-number steps on GMP (exact/crt.hpp).
#include <gmp.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/crt.hpp"

namespace exact::modular {
namespace {

// GMP takes single words as unsigned long, which has only 32 bits on
// Windows and 32-bit processors: there the word goes in as a number.
constexpr bool kLongIsWord = sizeof(unsigned long) >= sizeof(std::uint64_t);

}  // namespace

// Both branches divide rounding down, so the result lies in [0, m) for a negative x too: -7 modulo
// 5 gives 3. m must not be 0.
std::uint64_t residue(const Integer& x, std::uint64_t m) {
    if constexpr (kLongIsWord) {
        return mpz_fdiv_ui(x.get_mpz_t(), static_cast<unsigned long>(m));
    } else {
        Integer q;
        mpz_fdiv_r(q.get_mpz_t(), x.get_mpz_t(), fromWord(m).get_mpz_t());
        // mpz_export writes nothing for a zero remainder, so the word has to start at 0. One word
        // is enough room, since the remainder is below m.
        std::uint64_t word = 0;
        mpz_export(&word, nullptr, -1, sizeof word, 0, 0, q.get_mpz_t());
        return word;
    }
}

std::optional<std::int64_t> small(const Integer& x, std::int64_t bound) {
    if constexpr (kLongIsWord) {
        // mpz_get_si keeps just the low bits of a number too big for a long, so the fit is tested
        // first.
        if (mpz_fits_slong_p(x.get_mpz_t()) == 0) return std::nullopt;
        const long v = mpz_get_si(x.get_mpz_t());
        if (v <= -bound || v >= bound) return std::nullopt;
        return static_cast<std::int64_t>(v);
    } else {
        const Integer most = fromWord(static_cast<std::uint64_t>(bound));
        if (x <= -most || x >= most) return std::nullopt;
        // Shifted up by bound, x lies strictly between 0 and 2·bound, so the residue is the
        // shifted number itself and the shift can be undone in words. With bound 5 and x = -3: 2
        // modulo 10 is 2, and 2 - 5 gives -3 back.
        return static_cast<std::int64_t>(residue(x + most, 2 * static_cast<std::uint64_t>(bound))) -
               bound;
    }
}

// Straight from the limbs where a limb holds a word: most matrices are of
// small integers, and this is most of the work of a small one.
std::optional<std::vector<std::int64_t>> integerWords(const Matrix& m, std::int64_t bound) {
    std::vector<std::int64_t> words;
    words.reserve(static_cast<std::size_t>(m.order()) * static_cast<std::size_t>(m.order()));
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) {
            const mpq_srcptr q = m(i, j).get_mpq_t();
            const __mpz_struct& den = *mpq_denref(q);
            // A canonical rational has a positive denominator, so one limb holding 1 means an
            // integer; zero is stored as 0/1 and passes.
            if (den._mp_size != 1 || den._mp_d[0] != 1) return std::nullopt;
            if constexpr (sizeof(mp_limb_t) >= sizeof(std::uint64_t)) {
                const __mpz_struct& num = *mpq_numref(q);
                // Zero has size 0 and no limb in use, so it is dealt with before the limb is read.
                if (num._mp_size == 0) {
                    words.push_back(0);
                    continue;
                }
                // The sign of the size is the sign of the number and the limb is its magnitude: -3
                // has size -1 and limb 3. Refusing magnitudes from bound up also makes the cast
                // below fit.
                if (num._mp_size > 1 || num._mp_size < -1 ||
                    num._mp_d[0] >= static_cast<mp_limb_t>(bound))
                    return std::nullopt;
                const auto x = static_cast<std::int64_t>(num._mp_d[0]);
                words.push_back(num._mp_size > 0 ? x : -x);
            } else {
                const auto x = small(numeratorOf(m(i, j)), bound);
                if (!x) return std::nullopt;
                words.push_back(*x);
            }
        }
    }
    return words;
}

// Writes numerator and denominator in place with no canonicalizing step, so the caller must pass g
// as the greatest common divisor of num and den, and den positive. With 6, 4, g = 2 and negate
// set, q becomes -3/2.
void setLowest(Rational& q, const Integer& num, const Integer& den, std::uint64_t g, bool negate) {
    if constexpr (!kLongIsWord) {
        // Where a long is too short for g, the division goes to the big-number form; g = 1 divides
        // nothing and carries on below.
        if (g != 1) return setLowest(q, num, den, fromWord(g), negate);
    }
    const mpz_ptr top = mpq_numref(q.get_mpq_t());
    if (g == 1) {
        mpz_set(top, num.get_mpz_t());
        mpz_set(mpq_denref(q.get_mpq_t()), den.get_mpz_t());
    } else {
        // Exact division gives a correct quotient just when g divides the number without
        // remainder.
        mpz_divexact_ui(top, num.get_mpz_t(), static_cast<unsigned long>(g));
        mpz_divexact_ui(mpq_denref(q.get_mpq_t()), den.get_mpz_t(), static_cast<unsigned long>(g));
    }
    // The sign goes on the numerator, as a canonical rational keeps its denominator positive.
    if (negate) mpz_neg(top, top);
}

void setLowest(Rational& q, const Integer& num, const Integer& den, const Integer& g, bool negate) {
    const mpz_ptr top = mpq_numref(q.get_mpq_t());
    mpz_divexact(top, num.get_mpz_t(), g.get_mpz_t());
    mpz_divexact(mpq_denref(q.get_mpq_t()), den.get_mpz_t(), g.get_mpz_t());
    if (negate) mpz_neg(top, top);
}

// x becomes x·factor + addend, in that order: 3 with factor 10 and addend 4 gives 34.
void multiplyAdd(Integer& x, std::uint64_t factor, std::uint64_t addend) {
    if constexpr (kLongIsWord) {
        mpz_mul_ui(x.get_mpz_t(), x.get_mpz_t(), static_cast<unsigned long>(factor));
        mpz_add_ui(x.get_mpz_t(), x.get_mpz_t(), static_cast<unsigned long>(addend));
    } else {
        x *= fromWord(factor);
        x += fromWord(addend);
    }
}

}  // namespace exact::modular
