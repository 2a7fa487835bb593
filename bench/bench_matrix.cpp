// Determinant and inverse: the table-driven code next to the plain recursion.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
#include "matrix/minor_tables.hpp"
#include "matrix/running_sum.hpp"
#include "tests/support/reference.hpp"

namespace {

// Entries like those people type: short decimals, no zero determinant.
mat::Matrix sample(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_int_distribution<int> tenths(-99, 99);
    mat::Matrix m = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = static_cast<float>(tenths(random)) / 10.0f;
    }
    return m;
}

void determinantFast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    for (auto _ : state) benchmark::DoNotOptimize(mat::determinant(m, n));
    state.counters["terms"] = static_cast<double>(n) * static_cast<double>(1ull << (n - 1));
}

void determinantReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    for (auto _ : state) benchmark::DoNotOptimize(reference::determinant(m, n));
}

void inverseFast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) benchmark::DoNotOptimize(mat::inverse(m, n, sink));
    std::fclose(sink);
}

void inverseReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    for (auto _ : state) benchmark::DoNotOptimize(reference::inverse(m, n));
}

// The two ways of rounding the running sum on the same tables: the x87 path
// that this processor's build takes and the software path other processors take.
template <mat::expansion::AddTermFn step>
void determinantBy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    using Tables = mat::MinorTables<step>;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tables{m, n, Tables::Use::determinant}.determinant());
    }
}

// Every minor an inverse needs: the bulk of its work.
template <mat::expansion::AddTermFn step>
void minorsBy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    using Tables = mat::MinorTables<step>;
    for (auto _ : state) {
        Tables tables{m, n, Tables::Use::minors};
        for (int i = 1; i <= n; ++i) {
            const float* minors = tables.withoutRow(i);
            for (int j = 0; j < n; ++j)
                benchmark::DoNotOptimize(minors[tables.full() ^ (1ull << j)]);
        }
    }
}

}  // namespace

#if KAVREL_HAS_X87_EXTENDED
BENCHMARK(determinantBy<mat::rounding::extended>)->Arg(20)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(minorsBy<mat::rounding::extended>)->Arg(20)->Arg(22)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(determinantBy<mat::rounding::software>)->Arg(20)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(minorsBy<mat::rounding::software>)->Arg(20)->Arg(22)->Unit(benchmark::kMillisecond);

BENCHMARK(determinantFast)
    ->Arg(8)
    ->Arg(10)
    ->Arg(12)
    ->Arg(15)
    ->Arg(20)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(determinantReference)->Arg(8)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(inverseFast)
    ->Arg(8)
    ->Arg(10)
    ->Arg(12)
    ->Arg(15)
    ->Arg(20)
    ->Arg(22)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(inverseReference)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
