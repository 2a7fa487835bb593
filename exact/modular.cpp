// Determinant, adjugate and inverse from the matrix modulo many word-sized primes.
//
// As for Bareiss's elimination, each row of A is first multiplied by the
// least common multiple of its denominators, which gives the integer matrix
// B = D·A, and det A = det B / det D. Hadamard's inequality bounds det B,
// and every (n-1)-minor of B, before any work (exact/estimate.hpp): |det B|
// < 2^h. Modulo a prime p, det B is the product of the pivots of Gaussian
// elimination on machine words, the same O(n³) steps as Bareiss's but on
// words rather than on numbers that grow to n digits. Given det B modulo
// primes whose product M exceeds 2^(h+1), the Chinese remainder theorem
// gives det B modulo M, and since |det B| < M/2 that is det B itself, taken
// between -M/2 and M/2. No answer is guessed: the number of primes follows
// from the bound alone.
//
// The adjugate of B is det B · B⁻¹, which Gauss-Jordan elimination gives
// modulo each prime where det B is not 0 modulo it; its entries are
// (n-1)-minors of B, bounded in the same way. A prime that divides a
// non-zero det B leaves no adjugate and is made up for by another. Then
// adj A = det A · A⁻¹ = adj(B)·D / det D and A⁻¹ = adj(B)·D / det B, the
// same values as Bareiss's elimination gives, in lowest terms.
//
// Primes are independent of each other, so they are shared among threads;
// the caller's thread takes its share and tells the progress after each of
// its primes.
#include "exact/modular.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "exact/crt.hpp"
#include "exact/estimate.hpp"
#include "exact/invariant.hpp"
#include "exact/lowest_terms.hpp"
#include "exact/modular_divisor.hpp"
#include "exact/modular_elimination.hpp"
#include "exact/modular_word.hpp"
#include "exact/orthogonal_bound.hpp"
#include "progress/progress.hpp"
#include "system/system.hpp"

namespace exact {
namespace {

using modular::adjugateModulo;
using modular::determinantModulo;
using modular::Field;
using modular::Word;

// Entries of B below this in magnitude are kept as words, and reduced
// modulo each prime without the big-number library.
constexpr std::int64_t kWordEntry = std::int64_t{1} << 61;

// B = D·A row by row, and the row scales of D.
struct Scaled {
    std::size_t n = 0;
    std::vector<Integer> cells;       // empty when words holds them
    std::vector<Integer> scales;      // empty when every one is 1
    std::vector<std::int64_t> words;  // the cells when each is a word; else empty
};

std::vector<std::int64_t> asWords(const std::vector<Integer>& cells) {
    std::vector<std::int64_t> words;
    words.reserve(cells.size());
    for (const Integer& x : cells) {
        const auto w = modular::small(x, kWordEntry);
        if (!w) return {};
        words.push_back(*w);
    }
    return words;
}

// B when A's entries are all integers and words: A itself, as words alone.
std::optional<Scaled> wordRows(const Matrix& m) {
    auto words = modular::integerWords(m, kWordEntry);
    if (!words) return std::nullopt;
    const auto n = static_cast<std::size_t>(m.order());
    return Scaled{.n = n, .cells = {}, .scales = {}, .words = std::move(*words)};
}

Scaled scaledRows(const Matrix& m) {
    Scaled b{.n = static_cast<std::size_t>(m.order()), .cells = {}, .scales = {}, .words = {}};
    b.cells.reserve(b.n * b.n);
    for (int i = 1; i <= m.order(); ++i) {
        Integer scale = 1;
        for (int j = 1; j <= m.order(); ++j) {
            if (const Integer& den = denominatorOf(m(i, j)); den != 1) scale = lcm(scale, den);
        }
        for (int j = 1; j <= m.order(); ++j) {
            Integer cell = numeratorOf(m(i, j));
            if (scale != 1) cell *= scale / denominatorOf(m(i, j));
            b.cells.push_back(std::move(cell));
        }
        b.scales.push_back(std::move(scale));
    }
    b.words = asWords(b.cells);
    return b;
}

// B modulo p, each residue from 0 to p - 1.
void reduce(const Scaled& b, Word p, std::vector<Word>& out) {
    out.resize(b.n * b.n);
    if (b.words.empty()) {
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] = static_cast<Word>(modular::residue(b.cells[k], p));
        return;
    }
    for (std::size_t k = 0; k < out.size(); ++k) {
        const std::int64_t x = b.words[k];
        const auto a = static_cast<std::uint64_t>(x < 0 ? -x : x);
        const auto r = static_cast<Word>(a < p ? a : a % p);  // no division for small entries
        out[k] = x >= 0 || r == 0 ? r : p - r;
    }
}

// x mod p between -p/2 and p/2, for x from 0 to p - 1.
Integer signedResidue(Word x, Word p) {
    if (x <= p / 2) return fromWord(x);
    return -fromWord(p - x);
}

// What one prime gives.
struct Residues {
    Word prime = 0;
    Word determinant = 0;  // det B modulo the prime
    // adj B modulo the prime, row by row; empty unless it was asked for
    // and det B is not 0 modulo the prime.
    std::vector<Word> adjugate;
};

Residues modulo(const Scaled& b, Word prime, bool adjugate) {
    const Field f{prime};
    Residues r{.prime = prime, .determinant = 0, .adjugate = {}};
    std::vector<Word> a;
    reduce(b, prime, a);
    if (!adjugate) {
        r.determinant = determinantModulo(f, a, b.n);
        return r;
    }
    r.determinant = adjugateModulo(f, a, b.n);
    if (r.determinant != 0) r.adjugate = std::move(a);
    return r;
}

// The integer x with |x| < M/2, M the product of the primes, from its
// residues, by Garner's mixed-radix form x = v0 + v1·p0 + v2·p0·p1 + ...
// mod M, whose digits come from word steps alone; the big number is made
// once, by Horner's rule.
class Reconstruction {
public:
    explicit Reconstruction(std::vector<Word> primes);
    // r: the residues, one per prime, used as scratch. x keeps its storage
    // from one call to the next.
    void operator()(std::vector<Word>& r, Integer& x) const;
    [[nodiscard]] Integer operator()(std::vector<Word>& r) const {
        Integer x;
        (*this)(r, x);
        return x;
    }

private:
    std::vector<Word> primes_;
    std::vector<Field> fields_;
    std::vector<Word> inverses_;  // [i·k + j]: 1/p_j modulo p_i in Montgomery's form, j < i
    Integer modulus_ = 1;
    Integer half_;
};

Reconstruction::Reconstruction(std::vector<Word> primes) : primes_(std::move(primes)) {
    const std::size_t k = primes_.size();
    inverses_.resize(k * k);
    fields_.reserve(k);
    for (std::size_t i = 0; i < k; ++i) {
        const Field& f = fields_.emplace_back(primes_[i]);
        for (std::size_t j = 0; j < i; ++j)
            inverses_[i * k + j] = f.inverse(f.in(primes_[j] % primes_[i]));
        modular::multiplyAdd(modulus_, primes_[i], 0);
    }
    half_ = modulus_ / 2;
}

// Every prime lies between 2^(kPrimeBits-1) and 2^kPrimeBits, so a digit
// v_j < p_j is below 2·p_i and one subtraction reduces it modulo p_i.
void Reconstruction::operator()(std::vector<Word>& r, Integer& x) const {
    const std::size_t k = primes_.size();
    const std::vector<Word> residues = kCheckInvariants ? r : std::vector<Word>{};
    for (std::size_t i = 1; i < k; ++i) {
        const Field& f = fields_[i];
        const Word p = primes_[i];
        Word t = r[i];
        for (std::size_t j = 0; j < i; ++j) {
            const Word v = r[j] >= p ? r[j] - p : r[j];
            t = f.multiply(f.subtract(t, v), inverses_[i * k + j]);
        }
        r[i] = t;
    }
    x = 0;
    for (std::size_t i = k; i-- > 0;) modular::multiplyAdd(x, primes_[i], r[i]);
    if (x > half_) x -= modulus_;
    expectInvariant(
        [&] {
            for (std::size_t i = 0; i < k; ++i) {
                if (modular::residue(x, primes_[i]) != residues[i] % primes_[i]) return false;
            }
            return x <= half_ && x >= -half_;
        },
        "the reconstruction has every residue it was given");
}

// Each prime is one piece of the watched work.
using progress::Watch;

// Runs work(i) for every i below count on up to `threads` threads, the
// caller's among them, which calls tick() after each of its own pieces (a
// watcher is told only from the thread that asked). A thread that cannot
// be started leaves its share to the others. The first exception any
// thread meets stops the rest and is thrown again once all have stopped.
template <class Work, class Tick>
void shareOut(std::size_t count, unsigned threads, const Work& work, const Tick& tick) {
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    const auto loop = [&](bool caller) {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                work(i);
                if (caller) tick();
            }
        } catch (...) {
            const std::lock_guard lock{failing};
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
    {
        std::vector<std::jthread> helpers;
        const std::size_t wanted = std::min<std::size_t>(threads, count);
        helpers.reserve(wanted);
        for (std::size_t t = 1; t < wanted; ++t) {
            try {
                helpers.emplace_back(loop, false);
            } catch (const std::system_error&) {
                break;
            }
        }
        loop(true);
    }
    if (failure) std::rethrow_exception(failure);
}

// Where a run's primes lie in the watched work: with k of them done, the
// work done is start + k·each. A run after the lifting starts where the
// lifting ended, so that the share told only ever grows.
struct Stretch {
    double start = 0;
    double each = 1;
};

// The primes taken so far and what each gave.
class Run {
public:
    Run(const Scaled& b, bool adjugate, unsigned threads, Watch& watch, Stretch stretch = {},
        modular::Primes primes = {}) noexcept
        : b_(b),
          adjugate_(adjugate),
          threads_(threads),
          watch_(watch),
          stretch_(stretch),
          primes_(primes) {}

    // B modulo `count` more primes.
    void take(std::size_t count) {
        const std::size_t first = found_.size();
        found_.resize(first + count);
        for (std::size_t i = first; i < found_.size(); ++i) found_[i].prime = primes_.next();
        std::atomic<std::size_t> done{first};
        shareOut(
            count, threads_,
            [&](std::size_t i) {
                Residues& r = found_[first + i];
                r = modulo(b_, r.prime, adjugate_);
                ++done;
            },
            [&] {
                watch_.reached(stretch_.start + static_cast<double>(done.load()) * stretch_.each);
            });
    }

    // det B from every prime taken. From one, the residue itself, taken
    // between -p/2 and p/2, with no big number but the answer.
    [[nodiscard]] Integer determinant() const {
        if (found_.size() == 1) return signedResidue(found_[0].determinant, found_[0].prime);
        std::vector<Word> primes, r;
        for (const Residues& x : found_) {
            primes.push_back(x.prime);
            r.push_back(x.determinant);
        }
        return Reconstruction{std::move(primes)}(r);
    }

    [[nodiscard]] const std::vector<Residues>& found() const noexcept { return found_; }

    // The primes that gave an adjugate.
    [[nodiscard]] std::vector<const Residues*> withAdjugate() const {
        std::vector<const Residues*> kept;
        for (const Residues& x : found_) {
            if (!x.adjugate.empty()) kept.push_back(&x);
        }
        return kept;
    }

private:
    const Scaled& b_;
    bool adjugate_;
    unsigned threads_;
    Watch& watch_;
    Stretch stretch_;
    modular::Primes primes_;
    std::vector<Residues> found_;
};

// Enough primes for a number below 2^bits in magnitude: their product is
// above 2^(bits + 1).
std::size_t primesFor(double bits) {
    return static_cast<std::size_t>(std::ceil((bits + 2) / modular::kBitsPerPrime));
}

// Below this many products modulo the primes, about 5 ms of work, a
// helper thread costs more to start than it takes over: at order 60 the
// solve on two threads took 1.07 times as long as on one (bench_flint).
constexpr double kWorkForThreads = 1 << 22;

// The threads for `products` products modulo the primes in all.
unsigned threadsOf(const Options& options, double products) {
    if (options.forceThreads && options.threads != 0) return options.threads;
    if (products < kWorkForThreads) return 1;
    return options.threads != 0 ? options.threads : sys::usableCpus();
}

// The products of one elimination modulo a prime: n³/3 for the
// determinant, n³ for the adjugate as well.
double productsPerPrime(std::size_t n, bool adjugate) {
    const auto cube = static_cast<double>(n) * static_cast<double>(n) * static_cast<double>(n);
    return adjugate ? cube : cube / 3;
}

// Row i of adj A, from adj B modulo the primes that gave it: adj B·D over
// det D. A⁻¹'s numerators over det B are adj B·D: adj A itself when A's
// entries are integers (D = I), else written into A⁻¹ for now. The row
// keeps their product modulo |det B| for the lowest terms.
struct Rows {
    const Scaled& b;
    const Reconstruction& rebuild;
    const std::vector<const Residues*>& kept;
    const Integer& scale;  // det D
    const Integer& det;    // det B, not zero

    void fill(Inverse& inv, std::size_t i, ProductModulo& numerators) const {
        std::vector<Word> r(kept.size());
        Integer scaled;
        for (std::size_t j = 0; j < b.n; ++j) {
            for (std::size_t k = 0; k < kept.size(); ++k) r[k] = kept[k]->adjugate[i * b.n + j];
            rebuild(r, scaled);
            if (!b.scales.empty() && b.scales[j] != 1) scaled *= b.scales[j];
            numerators.take(scaled);
            const int row = static_cast<int>(i) + 1, column = static_cast<int>(j) + 1;
            if (scale == 1) {
                setInteger(inv.adjugate(row, column), scaled);
            } else {
                setRatio(inv.adjugate(row, column), scaled, scale);
                setInteger(inv.inverse(row, column), scaled);
            }
        }
    }

    // Row i of A⁻¹ in lowest terms.
    void lowest(Inverse& inv, std::size_t i, const LowestTerms& terms) const {
        const int row = static_cast<int>(i) + 1;
        for (int column = 1; column <= static_cast<int>(b.n); ++column) {
            if (scale == 1) {
                terms.set(inv.inverse(row, column), numeratorOf(inv.adjugate(row, column)));
            } else {
                terms.reduce(inv.inverse(row, column));
            }
        }
    }
};

std::vector<Word> primesOf(const std::vector<const Residues*>& kept) {
    std::vector<Word> primes;
    for (const Residues* x : kept) primes.push_back(x->prime);
    return primes;
}

// adj A and A⁻¹, the rows shared among the threads as the primes were: the
// entries put together, then the inverse's in lowest terms (as cheap as
// exact/lowest_terms.hpp makes them). rowsDone is told the share done.
template <class Tick>
Inverse inverseOf(const Rows& rows, std::size_t memoryBound, unsigned threads,
                  const Tick& rowsDone) {
    const std::size_t n = rows.b.n;
    Inverse inv{Matrix{static_cast<int>(n), memoryBound}, Matrix{static_cast<int>(n), memoryBound}};
    const Integer modulus = rows.det < 0 ? Integer{-rows.det} : rows.det;
    std::vector<ProductModulo> products(n, ProductModulo{modulus});
    std::atomic<std::size_t> done{0};
    const auto told = [&] {
        rowsDone(static_cast<double>(done.load()) / (2.0 * static_cast<double>(n)));
    };
    shareOut(
        n, threads,
        [&](std::size_t i) {
            rows.fill(inv, i, products[i]);
            ++done;
        },
        told);
    for (std::size_t i = 1; i < n; ++i) products[0].join(products[i]);
    const LowestTerms terms{rows.det, products[0].value()};
    shareOut(
        n, threads,
        [&](std::size_t i) {
            rows.lowest(inv, i, terms);
            ++done;
        },
        told);
    return inv;
}

}  // namespace

namespace {

// From this order on the lifting is used: at order 100 it halves the time
// of the determinant (bench_exact's modularDeterminant/100/1 with it and
// without), and from 40 to 60 the two are within the noise of a shared
// machine.
constexpr std::size_t kLiftFrom = 40;

// The primes that c = det B / d needs, the lifting's own among them.
// Hadamard's bound on det B is above it by about 0.72 bits a column, and
// each prime more is a whole elimination; the bound after orthogonalising
// B's columns is within a few bits of |det B|, and costs about one
// elimination, so it is worked out when Hadamard's asks for three primes
// or more.
std::size_t primesAfterLifting(const Scaled& b, double determinantBits, const Integer& d) {
    const double known = log2Magnitude(d);
    const std::size_t count = primesFor(std::max(0.0, determinantBits - known + 1));
    if (count < 3) return count;
    const double tighter = orthogonalDeterminantBits(b.words, b.n);
    return std::min(count, primesFor(std::max(0.0, tighter - known + 1)));
}

// det B = d·c, d from the lifting and |c| < 2^bits / d, c from the
// lifting's prime and as many more as its size asks (each prime q gives
// c ≡ det B / d, skipped in the rare case that q divides d). Nothing when
// B does not suit the lifting, or is singular modulo its prime.
std::optional<Integer> determinantByDivisor(const Scaled& b, DeterminantBits bits, unsigned threads,
                                            Watch& watch, double total) {
    if (b.n < kLiftFrom || b.words.empty() || !modular::liftable(b.words, b.n)) return std::nullopt;
    modular::Primes primes;
    const Word first = primes.next();
    const auto divisor =
        modular::determinantDivisor(b.words, b.n, first, bits.adjugate, bits.determinant);
    if (!divisor) return std::nullopt;
    watch.reached(total / 2);
    const std::size_t count = primesAfterLifting(b, bits.determinant, divisor->value);
    std::vector<Word> used{first};
    std::vector<Word> residues{Field{first}.multiply(
        divisor->determinant, Field{first}.inverse(Field{first}.in(
                                  static_cast<Word>(modular::residue(divisor->value, first)))))};
    // The primes after the lifting take the second half of the watched work.
    const Stretch after{.start = total / 2, .each = total / 2 / static_cast<double>(count)};
    Run run{b, false, threads, watch, after, primes};
    while (used.size() < count) {
        const std::size_t from = run.found().size();
        run.take(count - used.size());
        for (std::size_t k = from; k < run.found().size(); ++k) {
            const Residues& r = run.found()[k];
            const Field f{r.prime};
            const auto d = static_cast<Word>(modular::residue(divisor->value, r.prime));
            if (d == 0) continue;
            used.push_back(r.prime);
            residues.push_back(f.multiply(r.determinant, f.inverse(f.in(d))));
        }
    }
    return divisor->value * Reconstruction{std::move(used)}(residues);
}

// What a run holds at once: `shared` by all its threads, `perThread` by each.
struct Need {
    std::size_t shared = 0;
    std::size_t perThread = 0;
};

std::size_t wordBytes(std::size_t n) noexcept {
    return n * n * sizeof(Word);
}

// B as the run keeps it: words, or numbers with their row scales.
std::size_t scaledBytes(const MinorsAndFootprint& bounds, std::size_t n, bool words) noexcept {
    return words ? wordBytes(n) : bounds.footprint.scaledRows;
}

// What the determinant needs to know before it starts: the bounds on det B
// and on its (n-1)-minors, and the bytes of B as the run keeps it.
struct DeterminantBounds {
    DeterminantBits bits;
    std::size_t scaledBytes = 0;
};

DeterminantBounds determinantBounds(const Matrix& m, const std::optional<Scaled>& words) {
    const auto n = static_cast<std::size_t>(m.order());
    if (words) return {.bits = determinantBits(words->words, n), .scaledBytes = wordBytes(n)};
    const MinorsAndFootprint bounds = minorsAndFootprint(m);
    const std::vector<double>& bits = bounds.minorBits;
    return {.bits = {.adjugate = bits[n - 1], .determinant = bits[n]},
            .scaledBytes = bounds.footprint.scaledRows};
}

// Reconstruction's table of k² inverses, its primes and fields, M and M/2,
// the residues and the number it makes.
std::size_t reconstructionBytes(std::size_t k) noexcept {
    const double bits = static_cast<double>(k) * modular::kPrimeBits;
    return k * k * sizeof(Word) + k * (2 * sizeof(Word) + sizeof(Field)) + 3 * integerBytes(bits);
}

// The determinant's: B, what each prime gave, the reconstruction (and the
// lifting's, which runs alone before the primes); each thread reduces B
// into a matrix of words and eliminates it.
Need determinantNeed(const DeterminantBounds& bounds, std::size_t n, std::size_t count,
                     bool words) {
    const DeterminantBits& bits = bounds.bits;
    // The lifting, then the bound on det B that follows it.
    const std::size_t lifting =
        words && n >= kLiftFrom
            ? std::max(modular::divisorScratchBytes(n, bits.adjugate, bits.determinant),
                       orthogonalBoundScratchBytes(n))
            : 0;
    return {.shared = bounds.scaledBytes + count * sizeof(Residues) + reconstructionBytes(count) +
                      lifting + 2 * integerBytes(bits.determinant),
            .perThread = wordBytes(n) + modular::determinantScratchBytes(n)};
}

// The solve's: B, every prime's adjugate (the one a thread makes among
// them), the reconstruction, the results with each row's product modulo
// det B; each thread's elimination scratch and its row of residues.
Need solveNeed(const MinorsAndFootprint& bounds, std::size_t n, std::size_t count, bool words) {
    const std::vector<double>& bits = bounds.minorBits;
    const std::size_t products = (n + 2) * integerBytes(2 * bits[n]);
    return {.shared = scaledBytes(bounds, n, words) + count * (sizeof(Residues) + wordBytes(n)) +
                      reconstructionBytes(count) + bounds.footprint.results +
                      2 * matrixBytes(static_cast<int>(n)) + products,
            .perThread = modular::adjugateScratchBytes(n) + count * sizeof(Word) +
                         integerBytes(bits[n - 1] + bits[n])};
}

}  // namespace

std::optional<Rational> modularDeterminant(const Matrix& m, const Options& options) {
    const auto n = static_cast<std::size_t>(m.order());
    if (n == 0) return Rational{0};
    std::optional<Scaled> words = wordRows(m);
    const DeterminantBounds bounds = determinantBounds(m, words);
    const std::size_t count = primesFor(bounds.bits.determinant);
    const Need need = determinantNeed(bounds, n, count, words.has_value());
    const unsigned threads =
        threadsThatFit(need.shared, need.perThread,
                       threadsOf(options, static_cast<double>(count) * productsPerPrime(n, false)),
                       options.memoryBound);
    if (threads == 0) return std::nullopt;
    Watch watch{options.progress, static_cast<double>(count)};
    const Scaled b = words ? std::move(*words) : scaledRows(m);
    std::optional<Integer> det =
        determinantByDivisor(b, bounds.bits, threads, watch, static_cast<double>(count));
    if (!det) {
        Run run{b, false, threads, watch};
        run.take(count);
        det = run.determinant();
    }
    Rational d = ratio(*det, product(b.scales));
    watch.reached(static_cast<double>(count));
    return d;
}

std::optional<Solution> modularSolve(const Matrix& m, const Options& options) {
    const auto n = static_cast<std::size_t>(m.order());
    if (n == 0) return Solution{0, std::nullopt};
    std::optional<Scaled> words = wordRows(m);
    const MinorsAndFootprint bounds =
        words ? minorsAndFootprint(words->words, n) : minorsAndFootprint(m);
    const std::vector<double>& bits = bounds.minorBits;
    const std::size_t forAdjugate = primesFor(bits[n - 1]);
    const std::size_t count = std::max(primesFor(bits[n]), forAdjugate);
    const Need need = solveNeed(bounds, n, count, words.has_value());
    const unsigned threads =
        threadsThatFit(need.shared, need.perThread,
                       threadsOf(options, static_cast<double>(count) * productsPerPrime(n, true)),
                       options.memoryBound);
    if (threads == 0) return std::nullopt;
    // Putting the adjugate together takes about as long as a third of the primes.
    const double rebuilding = static_cast<double>(count) / 3;
    Watch watch{options.progress, static_cast<double>(count) + rebuilding};
    const Scaled b = words ? std::move(*words) : scaledRows(m);
    Run run{b, true, threads, watch};
    run.take(count);
    const Integer det = run.determinant();
    if (isZero(det)) return Solution{0, std::nullopt};
    // A prime that divides det B gave no adjugate: others take its place.
    while (run.withAdjugate().size() < forAdjugate)
        run.take(forAdjugate - run.withAdjugate().size());
    const Integer scale = product(b.scales);
    const std::vector<const Residues*> kept = run.withAdjugate();
    const Reconstruction rebuild{primesOf(kept)};
    const Rows rows{.b = b, .rebuild = rebuild, .kept = kept, .scale = scale, .det = det};
    // Past count when primes that divide det B were made up for.
    const auto primesDone = static_cast<double>(run.found().size());
    Solution result{ratio(det, scale),
                    inverseOf(rows, options.memoryBound, threads, [&](double share) {
                        watch.reached(primesDone + share * rebuilding);
                    })};
    watch.reached(primesDone + rebuilding);  // the helpers' last rows too
    return result;
}

}  // namespace exact
