// The exact determinant and inverse on random integer matrices (entries -9..9),
// at the orders the exact mode is used at.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "exact/matrix.hpp"
#include "exact/modular.hpp"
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

// Each engine alone on one thread, for the choice between them
// (exact/choice.cpp): where the multimodular one starts to win.
void bareissDeterminant(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exact::bareissDeterminant(m, {}));
}

void bareissSolve(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exact::bareissSolve(m, {}));
}

// The multimodular engine on range(1) threads.
void modularDeterminant(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    const exact::Options options{.threads = static_cast<unsigned>(state.range(1))};
    for (auto _ : state) benchmark::DoNotOptimize(exact::modularDeterminant(m, options));
}

void modularSolve(benchmark::State& state) {
    const exact::Matrix m = sample(static_cast<int>(state.range(0)));
    const exact::Options options{.threads = static_cast<unsigned>(state.range(1))};
    for (auto _ : state) benchmark::DoNotOptimize(exact::modularSolve(m, options));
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

// The orders the exact mode is used at, and beyond.
void orders(benchmark::internal::Benchmark* b) {
    for (const int n : {10, 20, 40, 60, 100, 200, 400}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void solveOrders(benchmark::internal::Benchmark* b) {
    for (const int n : {10, 20, 40, 60, 100, 200}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// Around the crossover, the multimodular engine on one thread.
constexpr int kCrossoverOrders[] = {8, 12, 16, 20, 24, 32, 40, 48, 60};

void crossover(benchmark::internal::Benchmark* b) {
    for (const int n : kCrossoverOrders) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

void crossoverOnOneThread(benchmark::internal::Benchmark* b) {
    for (const int n : kCrossoverOrders) b->Args({n, 1});
    b->Unit(benchmark::kMicrosecond);
}

void threads(benchmark::internal::Benchmark* b) {
    for (const int n : {100, 200}) {
        for (const int t : {1, 2}) b->Args({n, t});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(exactSolve)->Apply(solveOrders);
BENCHMARK(exactDeterminant)->Apply(orders);
BENCHMARK(bareissDeterminant)->Apply(crossover);
BENCHMARK(modularDeterminant)->Apply(crossoverOnOneThread)->Apply(threads);
BENCHMARK(bareissSolve)->Apply(crossover);
BENCHMARK(modularSolve)->Apply(crossoverOnOneThread)->Apply(threads);
BENCHMARK(exactSolve)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(cofactorStepsText)->Arg(4)->Arg(6)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowStepsText)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
