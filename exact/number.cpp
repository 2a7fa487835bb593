// The big-number library's side of the exact engine: one block per library.
#include "exact/number.hpp"

#include <bit>
#include <cmath>
#include <limits>

namespace exact {

#if KAVREL_EXACT_GMP

std::string_view backendName() noexcept {
    return "GMP";
}

// Built in place: the gcd goes where the denominator will be, and nothing is copied.
void setRatio(Rational& q, const Integer& num, const Integer& den) {
    const mpz_ptr n = mpq_numref(q.get_mpq_t());
    const mpz_ptr d = mpq_denref(q.get_mpq_t());
    mpz_gcd(d, num.get_mpz_t(), den.get_mpz_t());
    mpz_divexact(n, num.get_mpz_t(), d);
    mpz_divexact(d, den.get_mpz_t(), d);
    if (mpz_sgn(d) < 0) {
        mpz_neg(n, n);
        mpz_neg(d, d);
    }
}

Rational ratio(const Integer& num, const Integer& den) {
    Rational q;
    setRatio(q, num, den);
    return q;
}

void setInteger(Rational& q, const Integer& x) {
    mpq_set_z(q.get_mpq_t(), x.get_mpz_t());
}

bool isZero(const Rational& q) {
    return sgn(q) == 0;
}

bool isZero(const Integer& x) {
    return sgn(x) == 0;
}

double log2Magnitude(const Integer& x) {
    if (sgn(x) == 0) return -std::numeric_limits<double>::infinity();
    long exponent = 0;
    const double fraction = mpz_get_d_2exp(&exponent, x.get_mpz_t());
    return static_cast<double>(exponent) + std::log2(std::fabs(fraction));
}

Integer parseDigits(std::string_view digits, int base) {
    if (digits.empty()) return 0;
    return Integer{std::string{digits}, base};
}

Integer fromWord(std::uint64_t word) {
    Integer x;
    mpz_import(x.get_mpz_t(), 1, 1, sizeof word, 0, 0, &word);
    return x;
}

Integer power(unsigned base, unsigned exponent) {
    Integer x;
    mpz_ui_pow_ui(x.get_mpz_t(), base, exponent);
    return x;
}

Integer lcm(const Integer& a, const Integer& b) {
    Integer x;
    mpz_lcm(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return x;
}

void multiply(Integer& x, const Integer& a, const Integer& b) {
    mpz_mul(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

void subtractProduct(Integer& x, const Integer& a, const Integer& b) {
    mpz_submul(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

void divideExactly(Integer& x, const Integer& a, const Integer& b) {
    mpz_divexact(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

#if KAVREL_EXACT_WORD_STEPS
namespace {

__extension__ using Wide = __int128;
__extension__ using WideMagnitude = unsigned __int128;

// The value of z when it is below 2^62 in magnitude.
bool asWord(const Integer& z, std::int64_t& word) {
    const mpz_srcptr p = z.get_mpz_t();
    if (mpz_size(p) > 1) return false;
    const mp_limb_t magnitude = mpz_getlimbn(p, 0);
    if (magnitude >> 62 != 0) return false;
    word = mpz_sgn(p) < 0 ? -static_cast<std::int64_t>(magnitude)
                          : static_cast<std::int64_t>(magnitude);
    return true;
}

// The inverse of an odd number modulo 2^64: each Newton step doubles the
// bits that are right, from the 3 that odd·odd ≡ 1 (mod 8) gives.
std::uint64_t inverseModWord(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

}  // namespace

// Every operand below 2^62 makes pivot·x - a·b fit in 126 bits. When it is
// also below previous·2^62 the quotient is below 2^62, and so it is the
// exact quotient of its odd part's division taken modulo 2^64.
bool EliminationStage::wordStep(Integer& x, const Integer& a, const Integer& b) const {
    std::int64_t xWord = 0, aWord = 0, bWord = 0;
    if (!pivotIsWord_ || !asWord(x, xWord) || !asWord(a, aWord) || !asWord(b, bWord)) return false;
    const Wide t = Wide{pivotWord_} * xWord - Wide{aWord} * bWord;
    const WideMagnitude magnitude = static_cast<WideMagnitude>(t < 0 ? -t : t);
    if (magnitude >= WideMagnitude{previousMagnitude_} << 62) return false;
    const auto odd = static_cast<std::uint64_t>(magnitude >> previousShift_);
    const auto quotient = static_cast<std::int64_t>(odd * oddInverse_);
    mpz_set_si(x.get_mpz_t(), (t < 0) != previousNegative_ ? -quotient : quotient);
    return true;
}

#endif

EliminationStage::EliminationStage(const Integer& pivot, const Integer& previous)
    : pivot_(pivot), previous_(previous) {
#if KAVREL_EXACT_WORD_STEPS
    std::int64_t word = 0;
    pivotIsWord_ = asWord(pivot, pivotWord_);
    if (!asWord(previous, word) || word == 0) return;
    wordSteps_ = true;
    previousNegative_ = word < 0;
    previousMagnitude_ = static_cast<std::uint64_t>(word < 0 ? -word : word);
    previousShift_ = std::countr_zero(previousMagnitude_);
    oddInverse_ = inverseModWord(previousMagnitude_ >> previousShift_);
#endif
}

void EliminationStage::step(Integer& x, const Integer& a, const Integer& b) {
#if KAVREL_EXACT_WORD_STEPS
    if (wordSteps_ && wordStep(x, a, b)) return;
#endif
    mpz_mul(scratch_.get_mpz_t(), x.get_mpz_t(), pivot_.get_mpz_t());
    mpz_submul(scratch_.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_divexact(x.get_mpz_t(), scratch_.get_mpz_t(), previous_.get_mpz_t());
}

std::string text(const Integer& x) {
    return x.get_str();
}

// GMP's own text of a canonical rational is already "-3/2", or "5".
std::string text(const Rational& q) {
    return q.get_str();
}

// GMP writes the digits straight into the string, in room enough for them
// (its count can be one too many), then the string is cut to what was written.
void appendText(std::string& out, const Integer& x) {
    const std::size_t start = out.size();
    out.resize(start + mpz_sizeinbase(x.get_mpz_t(), 10) + 2);
    mpz_get_str(out.data() + start, 10, x.get_mpz_t());
    out.resize(start + std::char_traits<char>::length(out.data() + start));
}

#else

std::string_view backendName() noexcept {
    return "Boost.Multiprecision cpp_int";
}

Rational ratio(const Integer& num, const Integer& den) {
    // Boost 1.74's rational refuses a negative denominator rather than moving its sign.
    if (den < 0) return Rational{Integer{-num}, Integer{-den}};
    return Rational{num, den};
}

void setRatio(Rational& q, const Integer& num, const Integer& den) {
    q = ratio(num, den);
}

void setInteger(Rational& q, const Integer& x) {
    q = x;
}

Integer fromWord(std::uint64_t word) {
    return Integer{word};
}

Integer numeratorOf(const Rational& q) {
    return boost::multiprecision::numerator(q);
}

Integer denominatorOf(const Rational& q) {
    return boost::multiprecision::denominator(q);
}

bool isZero(const Rational& q) {
    return q.is_zero();
}

bool isZero(const Integer& x) {
    return x.is_zero();
}

// The top 53 bits or fewer as a double, and the bits shifted out.
double log2Magnitude(const Integer& x) {
    if (x.is_zero()) return -std::numeric_limits<double>::infinity();
    const Integer magnitude = boost::multiprecision::abs(x);
    const std::size_t top = boost::multiprecision::msb(magnitude);
    const std::size_t shift = top > 52 ? top - 52 : 0;
    const Integer head = magnitude >> shift;
    return static_cast<double>(shift) + std::log2(head.convert_to<double>());
}

Integer parseDigits(std::string_view digits, int base) {
    if (digits.empty()) return 0;
    return Integer{(base == 16 ? "0x" : "") + std::string{digits}};
}

Integer power(unsigned base, unsigned exponent) {
    return boost::multiprecision::pow(Integer{base}, exponent);
}

Integer lcm(const Integer& a, const Integer& b) {
    return boost::multiprecision::lcm(a, b);
}

void multiply(Integer& x, const Integer& a, const Integer& b) {
    x = a * b;
}

void subtractProduct(Integer& x, const Integer& a, const Integer& b) {
    x -= a * b;
}

void divideExactly(Integer& x, const Integer& a, const Integer& b) {
    x = a / b;
}

EliminationStage::EliminationStage(const Integer& pivot, const Integer& previous)
    : pivot_(pivot), previous_(previous) {}

void EliminationStage::step(Integer& x, const Integer& a, const Integer& b) {
    scratch_ = x * pivot_;
    scratch_ -= a * b;
    x = scratch_ / previous_;
}

std::string text(const Integer& x) {
    return x.str();
}

std::string text(const Rational& q) {
    const Integer den = denominatorOf(q);
    if (den == 1) return text(numeratorOf(q));
    return text(numeratorOf(q)) + "/" + text(den);
}

void appendText(std::string& out, const Integer& x) {
    out += text(x);
}

#endif

}  // namespace exact
