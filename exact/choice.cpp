// The choice between fraction-free elimination and the multimodular engine.
#include "exact/matrix.hpp"
#include "exact/modular.hpp"

namespace exact {

// Below these orders fraction-free elimination is the faster on entries of
// a digit or two: its numbers are still short, while the multimodular
// engine pays for its bound, its primes and their reconstruction whatever
// the order. bench_exact's bareiss* and modular* runs on one thread (best
// of five) put the determinant's crossover at order 32, where the two take
// the same time (at 24 the multimodular one takes twice as long, at 40
// Bareiss 1.7 times), and the solve's between 16, even, and 20, where
// Bareiss takes 1.1 times as long (1.3 at 24). Larger entries slow both
// alike: the primes grow with the bits of the minors as Bareiss's numbers do.
constexpr int kDeterminantFrom = 32;
constexpr int kSolveFrom = 20;

bool preferModular(const Matrix& m, bool inverse) noexcept {
    return m.order() >= (inverse ? kSolveFrom : kDeterminantFrom);
}

Rational determinant(const Matrix& m, const Options& options) {
    if (preferModular(m, false)) {
        if (auto d = modularDeterminant(m, options)) return std::move(*d);
    }
    return bareissDeterminant(m, options);
}

Solution solve(const Matrix& m, const Options& options) {
    if (preferModular(m, true)) {
        if (auto s = modularSolve(m, options)) return std::move(*s);
    }
    return bareissSolve(m, options);
}

}  // namespace exact
