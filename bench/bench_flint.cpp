// The exact engine beside FLINT's, as a yardstick: the same random integer
// matrices (entries -9..9, as bench_exact's), the same answers checked,
// and the ratios of the best times of one interleaved run. Built only where
// FLINT is installed (Debian: libflint-dev); nothing else links it.
#include <flint/flint.h>
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exact/matrix.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The order is the seed, so every call with the same n gives the same matrix. Entries are drawn
// row by row, the order in which bench_exact's sample draws them; another order of drawing would
// give other matrices and the two benchmarks could no longer be compared.
std::vector<int> entries(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_int_distribution<int> entry(-9, 9);
    std::vector<int> e(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int& x : e) x = entry(random);
    return e;
}

// FLINT's matrices, owned here.
struct FlintIntegers {
    // FLINT counts rows and columns from 0 and exact::Matrix from 1, both reading the same
    // row-major list: at n = 3, e[5] is entry (1, 2) here and m(2, 3) there.
    explicit FlintIntegers(int n, const std::vector<int>& e) {
        fmpz_mat_init(m, n, n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                fmpz_set_si(fmpz_mat_entry(m, i, j), e[static_cast<std::size_t>(i * n + j)]);
        }
    }
    ~FlintIntegers() { fmpz_mat_clear(m); }
    // A copy would hold the same pointers into FLINT's memory, and both destructors would clear
    // it.
    FlintIntegers(const FlintIntegers&) = delete;
    FlintIntegers& operator=(const FlintIntegers&) = delete;
    fmpz_mat_t m;
};

struct FlintRationals {
    // Leaves the matrix at zero, ready to receive a result such as the inverse in solves.
    explicit FlintRationals(int n) { fmpq_mat_init(m, n, n); }
    // Each entry gets denominator 1, so it is already in the lowest terms that FLINT's rationals
    // must be kept in.
    FlintRationals(int n, const std::vector<int>& e) : FlintRationals(n) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                fmpq_set_si(fmpq_mat_entry(m, i, j), e[static_cast<std::size_t>(i * n + j)], 1);
        }
    }
    ~FlintRationals() { fmpq_mat_clear(m); }
    FlintRationals(const FlintRationals&) = delete;
    FlintRationals& operator=(const FlintRationals&) = delete;
    fmpq_mat_t m;
};

std::string flintDeterminant(const FlintIntegers& a) {
    fmpz_t d;
    fmpz_init(d);
    fmpz_mat_det(d, a.m);
    // Given a null buffer, FLINT allocates the string itself, so it must go back through
    // flint_free, after the copy into text. Base 10 makes it comparable with exact::text.
    char* s = fmpz_get_str(nullptr, 10, d);
    std::string text{s};
    flint_free(s);
    fmpz_clear(d);
    return text;
}

double seconds(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best time of each piece of work, run in turn until each has run
// `runs` times and the whole has taken `budget` seconds, or 50 rounds.
std::vector<double> bestOf(const std::vector<std::function<void()>>& works, int runs,
                           double budget) {
    // Larger than any real time, so the first round always replaces it.
    std::vector<double> best(works.size(), 1e300);
    double spent = 0;
    // With 5 runs and a budget of 1 second, rounds of 2 s stop after 5, rounds of 0.3 s also after
    // 5 (1.5 s spent), and rounds of 1 ms at the cap of 50. The cap also holds when more than 50
    // runs are asked for.
    for (int round = 0; round < 50 && (round < runs || spent < budget); ++round) {
        // Taking the works in turn spreads a slow spell of the machine over all of them instead of
        // letting it fall on one, which would skew the ratios. The budget is shared: spent adds up
        // the times of all the works.
        for (std::size_t k = 0; k < works.size(); ++k) {
            const double t = seconds(works[k]);
            best[k] = std::min(best[k], t);
            spent += t;
        }
    }
    return best;
}

void determinants(const std::vector<int>& orders, int runs, double budget) {
    std::printf(
        "determinant (ms): ours on 1 and 2 threads, FLINT's fmpz_mat_det; ratio: ours / FLINT\n");
    std::printf("%6s %10s %10s %10s %8s %8s\n", "order", "ours/1", "ours/2", "FLINT", "1/FLINT",
                "2/FLINT");
    for (const int n : orders) {
        const std::vector<int> e = entries(n);
        exact::Matrix m{n};
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) m(i, j) = e[static_cast<std::size_t>((i - 1) * n + j - 1)];
        }
        const FlintIntegers f{n, e};
        // Compared as decimal text before anything is timed, so a disagreement ends the program
        // with status 1 and no row for that order.
        if (exact::text(exact::determinant(m, {.threads = 1})) != flintDeterminant(f)) {
            std::fprintf(stderr, "the determinants differ at order %d\n", n);
            std::exit(1);
        }
        // The order of the works fixes the columns: t[0] is ours on one thread, t[1] ours on two,
        // t[2] FLINT's. A ratio below 1 means ours is faster: 2 ms against 4 ms prints 0.50.
        const std::vector<double> t = bestOf({[&] { (void)exact::determinant(m, {.threads = 1}); },
                                              [&] { (void)exact::determinant(m, {.threads = 2}); },
                                              [&] { (void)flintDeterminant(f); }},
                                             runs, budget);
        std::printf("%6d %10.3f %10.3f %10.3f %8.2f %8.2f\n", n, t[0] * 1e3, t[1] * 1e3, t[2] * 1e3,
                    t[0] / t[2], t[1] / t[2]);
        // Output to a pipe or file is buffered in blocks; flushing shows each row as soon as its
        // order is done.
        std::fflush(stdout);
    }
}

void solves(const std::vector<int>& orders, int runs, double budget) {
    std::printf(
        "\nsolve (ms): ours (determinant, adjugate, inverse) on 1 and 2 threads, FLINT's "
        "fmpq_mat_inv\n");
    std::printf("%6s %10s %10s %10s %8s %8s\n", "order", "ours/1", "ours/2", "FLINT", "1/FLINT",
                "2/FLINT");
    for (const int n : orders) {
        const std::vector<int> e = entries(n);
        exact::Matrix m{n};
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) m(i, j) = e[static_cast<std::size_t>((i - 1) * n + j - 1)];
        }
        const FlintRationals a{n, e};
        const std::vector<double> t = bestOf({[&] { (void)exact::solve(m, {.threads = 1}); },
                                              [&] { (void)exact::solve(m, {.threads = 2}); },
                                              [&] {
                                                  // Made anew in every run, so setting up and clearing
                                                  // the result counts in FLINT's time, while building
                                                  // a does not.
                                                  FlintRationals inverse{n};
                                                  (void)fmpq_mat_inv(inverse.m, a.m);
                                              }},
                                             runs, budget);
        std::printf("%6d %10.3f %10.3f %10.3f %8.2f %8.2f\n", n, t[0] * 1e3, t[1] * 1e3, t[2] * 1e3,
                    t[0] / t[2], t[1] / t[2]);
        std::fflush(stdout);
    }
}

}  // namespace

// bench_flint [RUNS]: each time the best of at least RUNS runs (default 5).
int main(int argc, char** argv) {
    // Text that is not a number reads as 0, and max turns that or a negative count into 1, so
    // bestOf always runs at least one round.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("exact mode on %s, FLINT %s\n\n", std::string{exact::backendName()}.c_str(),
                FLINT_VERSION);
    determinants({10, 20, 40, 60, 100, 200, 400, 800, 1000}, runs, 1.0);
    solves({10, 20, 40, 60, 100, 200, 400}, runs, 1.0);
    // Frees FLINT's cached memory, so it comes after both tables, when every FLINT object they
    // made has been cleared.
    flint_cleanup();
    return 0;
}
