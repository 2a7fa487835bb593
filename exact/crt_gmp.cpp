// The multimodular engine's big-number steps on GMP (exact/crt.hpp).
#include <gmp.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "exact/crt.hpp"

namespace exact::modular {
namespace {

// GMP takes single words as unsigned long, which has only 32 bits on
// Windows and 32-bit processors: there the word goes in as a number.
constexpr bool kLongIsWord = sizeof(unsigned long) >= sizeof(std::uint64_t);

}  // namespace

std::uint64_t residue(const Integer& x, std::uint64_t m) {
    if constexpr (kLongIsWord) {
        return mpz_fdiv_ui(x.get_mpz_t(), static_cast<unsigned long>(m));
    } else {
        Integer q;
        mpz_fdiv_r(q.get_mpz_t(), x.get_mpz_t(), fromWord(m).get_mpz_t());
        std::uint64_t word = 0;
        mpz_export(&word, nullptr, -1, sizeof word, 0, 0, q.get_mpz_t());
        return word;
    }
}

std::optional<std::int64_t> small(const Integer& x, std::int64_t bound) {
    if constexpr (kLongIsWord) {
        if (mpz_fits_slong_p(x.get_mpz_t()) == 0) return std::nullopt;
        const long v = mpz_get_si(x.get_mpz_t());
        if (v <= -bound || v >= bound) return std::nullopt;
        return static_cast<std::int64_t>(v);
    } else {
        const Integer most = fromWord(static_cast<std::uint64_t>(bound));
        if (x <= -most || x >= most) return std::nullopt;
        return static_cast<std::int64_t>(residue(x + most, 2 * static_cast<std::uint64_t>(bound))) -
               bound;
    }
}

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
