// The characteristic polynomial det(A - λI) by values at integer points and interpolation, and the
// whole of --eigen (roots and eigenvectors too), on random integer matrices (entries -9..9) up to
// order 30, where every entry of A - λI has degree at most 1.
#include <benchmark/benchmark.h>

#include <random>

#include "exact/eigen.hpp"
#include "exact/polynomial_matrix.hpp"

namespace {

exact::Matrix sample(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_int_distribution<int> entry(-9, 9);
    exact::Matrix m{n};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m(i, j) = entry(random);
    return m;
}

void characteristicByInterpolation(benchmark::State& state) {
    const exact::Matrix a = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exact::characteristicPolynomial(a));
}

// The cofactor expansion over polynomials, for comparison at the orders it takes.
void characteristicByCofactors(benchmark::State& state) {
    const exact::PolynomialMatrix m =
        exact::minusVariableOnDiagonal(sample(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(exact::determinantByCofactors(m));
}

// The roots alone, real and complex, from the characteristic polynomial.
void rootsOfCharacteristic(benchmark::State& state) {
    const exact::Polynomial p =
        exact::characteristicPolynomial(sample(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(exact::rootsOf(p));
}

void wholeEigen(benchmark::State& state) {
    const exact::Matrix a = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exact::eigenOf(a));
}

}  // namespace

BENCHMARK(characteristicByInterpolation)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Arg(20)
    ->Arg(25)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(characteristicByCofactors)->Arg(4)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(rootsOfCharacteristic)->Arg(8)->Arg(16)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(wholeEigen)->Arg(4)->Arg(8)->Arg(16)->Arg(30)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
