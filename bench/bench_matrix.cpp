// Determinant and inverse: the table-driven code next to the plain recursion.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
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

}  // namespace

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
