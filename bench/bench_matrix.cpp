// Determinant and inverse: the table-driven code on 1 and 2 threads, next to
// one core's floor for as many steps and to the plain recursion. The closing
// table gives each time as a ratio to its floor; run with
// --benchmark_repetitions=3 to have the best of three.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "bench/floor.hpp"
#include "bench/ratio_table.hpp"
#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
#include "matrix/minor_tables.hpp"
#include "matrix/running_sum.hpp"
#include "tests/support/reference.hpp"

namespace {

using mat::expansion::AddTermFn;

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

mat::Options threadsOf(const benchmark::State& state) {
    return {.threads = static_cast<unsigned>(state.range(1))};
}

// The steps of a determinant (minors false) or of an inverse's determinant
// and minors, on one core with nothing else to do.
template <AddTermFn step, bool minors>
void floorOf(benchmark::State& state) {
    const auto steps = mat::tables::termsOf(static_cast<int>(state.range(0)), minors);
    std::array<float, 64> operands{};
    for (std::size_t k = 0; k < operands.size(); ++k) operands[k] = 0.1f * static_cast<float>(k);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::floorSteps<step>(steps, operands, operands));
    state.counters["steps"] = static_cast<double>(steps);
}

// The determinant as the programs compute it, with the rounding step `step`.
template <AddTermFn step>
void determinantBy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    using Tables = mat::MinorTables<step>;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Tables{m, n, Tables::Use::determinant, threadsOf(state)}.determinant());
    }
}

// The determinant and every minor an inverse needs: the bulk of its work.
template <AddTermFn step>
void minorsBy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    using Tables = mat::MinorTables<step>;
    for (auto _ : state) {
        Tables tables{m, n, Tables::Use::minors, threadsOf(state)};
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) benchmark::DoNotOptimize(tables.minor(i, j));
        }
    }
}

void inverse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    for (auto _ : state) benchmark::DoNotOptimize(mat::inverse(m, n, threadsOf(state)));
}

void determinantReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    for (auto _ : state) benchmark::DoNotOptimize(reference::determinant(m, n));
}

void inverseReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const mat::Matrix m = sample(n);
    for (auto _ : state) benchmark::DoNotOptimize(reference::inverse(m, n));
}

constexpr auto kMs = benchmark::kMillisecond;

// Threads 0 is the programs' own choice; 1 and 2 are forced.
void determinantArgs(benchmark::internal::Benchmark* b) {
    for (const int n : {12, 15, 16}) b->Args({n, 0})->Args({n, 1});
    for (const int n : {16, 20, 22, 25}) b->Args({n, 1})->Args({n, 2});
}
void inverseArgs(benchmark::internal::Benchmark* b) {
    for (const int n : {12, 15, 16}) b->Args({n, 0})->Args({n, 1});
    for (const int n : {16, 20, 22}) b->Args({n, 1})->Args({n, 2});
}

}  // namespace

BENCHMARK(floorOf<mat::addTerm, false>)
    ->Name("floor_determinant")
    ->DenseRange(12, 25, 1)
    ->Unit(kMs);
BENCHMARK(floorOf<mat::addTerm, true>)->Name("floor_inverse")->DenseRange(12, 22, 1)->Unit(kMs);
BENCHMARK(determinantBy<mat::addTerm>)
    ->Name("determinant")
    ->Apply(determinantArgs)
    ->UseRealTime()
    ->Unit(kMs);
BENCHMARK(inverse)->Apply(inverseArgs)->UseRealTime()->Unit(kMs);

// The software rounding step, which processors without the x87 format take,
// on the same tables: its ratio is to the x87 floor ("floor_determinant").
BENCHMARK(determinantBy<mat::rounding::software>)
    ->Name("determinant_software")
    ->Args({20, 2})
    ->Args({25, 2})
    ->UseRealTime()
    ->Unit(kMs);
BENCHMARK(floorOf<mat::addTerm, false>)
    ->Name("floor_determinant_software")
    ->Arg(20)
    ->Arg(25)
    ->Unit(kMs);
BENCHMARK(minorsBy<mat::rounding::software>)
    ->Name("minors_software")
    ->Args({22, 2})
    ->UseRealTime()
    ->Unit(kMs);
BENCHMARK(floorOf<mat::addTerm, true>)->Name("floor_minors_software")->Arg(22)->Unit(kMs);

BENCHMARK(determinantReference)->Arg(8)->Arg(10)->Arg(11)->Unit(kMs);
BENCHMARK(inverseReference)->Arg(8)->Arg(9)->Unit(kMs);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
