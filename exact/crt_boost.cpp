// The multimodular engine's big-number steps on Boost.Multiprecision's cpp_int (exact/crt.hpp).
#include <cstdint>
#include <optional>
#include <vector>

#include "exact/crt.hpp"

namespace exact::modular {

// Turns the multimodular engine's big numbers into machine words and back on cpp_int. A matrix
// becomes a row-by-row list of words through the range check that single numbers use, and one
// entry that is fractional or out of range refuses the whole matrix. Residues come out in [0, m)
// for negative numbers too, and the two forms of setLowest meet in the one that takes a big
// divisor.
std::uint64_t residue(const Integer& x, std::uint64_t m) {
    Integer r = x % m;  // takes the sign of x
    // With x = -7 and m = 5, r is -2 here and becomes 3.
    if (r.sign() < 0) r += m;
    return r.convert_to<std::uint64_t>();
}

std::optional<std::int64_t> small(const Integer& x, std::int64_t bound) {
    // Tested before the conversion, so the narrowing below loses nothing; bound and -bound
    // themselves are refused.
    if (x <= -bound || x >= bound) return std::nullopt;
    return x.convert_to<std::int64_t>();
}

std::optional<std::vector<std::int64_t>> integerWords(const Matrix& m, std::int64_t bound) {
    std::vector<std::int64_t> words;
    words.reserve(static_cast<std::size_t>(m.order()) * static_cast<std::size_t>(m.order()));
    for (int i = 1; i <= m.order(); ++i) {
        for (int j = 1; j <= m.order(); ++j) {
            const Rational& q = m(i, j);
            if (denominatorOf(q) != 1) return std::nullopt;
            const auto x = small(numeratorOf(q), bound);
            if (!x) return std::nullopt;
            words.push_back(*x);
        }
    }
    return words;
}

// Boost 1.74's rational is set through its gcd whatever is known.
void setLowest(Rational& q, const Integer& num, const Integer& den, std::uint64_t g, bool negate) {
    setLowest(q, num, den, Integer{g}, negate);
}

void setLowest(Rational& q, const Integer& num, const Integer& den, const Integer& g, bool negate) {
    const Integer n = num / g;
    q = Rational{negate ? Integer{-n} : n, Integer{den / g}};
}

void multiplyAdd(Integer& x, std::uint64_t factor, std::uint64_t addend) {
    x *= factor;
    x += addend;
}

}  // namespace exact::modular
