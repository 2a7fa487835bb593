// The exact engine's numbers on GMP: the functions of exact/number.hpp, and
// elimination steps done in machine words while the numbers are small.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include "exact/number.hpp"
#include "exact/word_step.hpp"

namespace exact {

std::string_view backendName() noexcept {
    return "GMP";
}

namespace {

// GMP's own allocation functions end the process when malloc fails. These
// throw instead; the unwinding passes through GMP's frames, which change
// an integer's pointer only once its new block is had, so every number
// left behind can still be freed. Temporaries GMP took for the operation
// under way are lost with it: a leak once per calculation that ran out.
void* allocate(std::size_t bytes) {
    void* block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc{};
    return block;
}

void* reallocate(void* block, std::size_t /*old*/, std::size_t bytes) {
    void* moved = std::realloc(block, bytes);
    if (moved == nullptr) throw std::bad_alloc{};
    return moved;
}

void release(void* block, std::size_t /*bytes*/) noexcept {
    std::free(block);
}

}  // namespace

void throwWhenMemoryRunsOut() noexcept {
    mp_set_memory_functions(&allocate, &reallocate, &release);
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

Integer greatestCommonDivisor(const Integer& a, const Integer& b) {
    Integer x;
    mpz_gcd(x.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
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

namespace {

// The value of z when it is below 2^62 in magnitude.
bool asWord(const Integer& z, std::int64_t& out) {
    const mpz_srcptr p = z.get_mpz_t();
    if (mpz_size(p) > 1) return false;
    const mp_limb_t magnitude = mpz_getlimbn(p, 0);
    if (static_cast<std::uint64_t>(magnitude) >> word::kBits != 0) return false;
    out = mpz_sgn(p) < 0 ? -static_cast<std::int64_t>(magnitude)
                         : static_cast<std::int64_t>(magnitude);
    return true;
}

// A step in machine words when every operand is a word and so is the quotient.
bool wordStep(const detail::WordStage& stage, Integer& x, const Integer& a, const Integer& b) {
    std::int64_t xWord = 0, aWord = 0, bWord = 0, quotient = 0;
    if (!stage.pivotIsWord || !asWord(x, xWord) || !asWord(a, aWord) || !asWord(b, bWord) ||
        !word::step(stage, xWord, aWord, bWord, quotient)) {
        return false;
    }
    mpz_set_si(x.get_mpz_t(), static_cast<long>(quotient));
    return true;
}

}  // namespace

EliminationStage::EliminationStage(const Integer& pivot, const Integer& previous)
    : pivot_(pivot), previous_(previous) {
    // A quotient goes back through mpz_set_si, which takes a long.
    if constexpr (sizeof(long) < sizeof(std::int64_t)) return;
    std::int64_t previousWord = 0;
    words_.pivotIsWord = asWord(pivot, words_.pivot);
    if (asWord(previous, previousWord)) word::setPrevious(words_, previousWord);
}

void EliminationStage::step(Integer& x, const Integer& a, const Integer& b) {
    if (words_.usable && wordStep(words_, x, a, b)) return;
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
}  // namespace exact
