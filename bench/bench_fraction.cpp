// Cost of one fraction cell: a value without a fraction and a short one.
#include <benchmark/benchmark.h>

#include "present/fraction.hpp"

namespace {

constexpr int kLargestDenominator = 10000;

// 0.6667 ends in "n/a": every denominator is tried, the worst case of a cell.
void BM_FractionTextNoFraction(benchmark::State& state) {
    const double value = static_cast<double>(0.6667f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(present::fractionText(value, kLargestDenominator));
    }
}
BENCHMARK(BM_FractionTextNoFraction)->Unit(benchmark::kMicrosecond);

// 0.1 ends at the tenth denominator.
void BM_FractionTextOneTenth(benchmark::State& state) {
    const double value = static_cast<double>(0.1f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(present::fractionText(value, kLargestDenominator));
    }
}
BENCHMARK(BM_FractionTextOneTenth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
