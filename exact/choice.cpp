// The choice between fraction-free elimination and the multimodular engine.
#include "exact/matrix.hpp"
#include "exact/modular.hpp"

namespace exact {

// Below these orders fraction-free elimination is the faster on entries of
// a digit or two: its numbers are still short, while the multimodular
// engine pays for its bound, its primes and their reconstruction whatever
// the order. bench_exact's bareiss* and modular* runs on one thread put the
// crossover of the determinant between orders 24 and 32 (at 32 Bareiss
// takes 1.5 times as long), and that of the solve near 20 (at 24, 1.3
// times as long). Larger entries make both engines slower alike: the
// primes grow with the bits of the minors as Bareiss's numbers do.
constexpr int kDeterminantFrom = 28;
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
