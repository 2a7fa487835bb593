// The exact determinant and inverse on random integer matrices (entries -9..9),
// at the orders the exact mode is used at.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "exact/matrix.hpp"
#include "exact/steps.hpp"
#include "present/steps_text.hpp"

namespace {

exact::Matrix sample(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_int_distribution<int> entry(-9, 9);
    exact::Matrix m{n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = entry(random);
    }
    return m;
}

void exactDeterminant(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exact::determinant(m));
    state.SetLabel(std::string{exact::backendName()});
}

// The whole calculation of `kavrel --exact`: the determinant, the adjugate
// and the inverse from one elimination.
void exactSolve(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exact::solve(m));
    state.SetLabel(std::string{exact::backendName()});
}

// What --steps adds to kavrel's calculation: the working recorded and laid
// out as text, by each method; compare with exactSolve at the same order.
void cofactorStepsText(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const exact::CofactorSteps steps = exact::cofactorSteps(m, exact::Wanted::inverse);
        benchmark::DoNotOptimize(present::cofactorStepsText(steps));
    }
}

void rowStepsText(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const exact::RowSteps steps = exact::rowSteps(m, exact::Wanted::inverse);
        benchmark::DoNotOptimize(present::rowStepsText(steps));
    }
}

}  // namespace

// The orders the exact mode is used at.
void orders(benchmark::internal::Benchmark* b) {
    for (const int n : {10, 20, 40, 60, 100}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(exactSolve)->Apply(orders);
BENCHMARK(exactDeterminant)->Apply(orders);
BENCHMARK(exactSolve)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(cofactorStepsText)->Arg(4)->Arg(6)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowStepsText)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
