// The choice between fraction-free elimination and the multimodular engine.
#include "exact/matrix.hpp"
#include "exact/modular.hpp"

namespace exact {

// Below these orders fraction-free elimination is the faster: its numbers
// are still short, while the multimodular engine pays for its bound, its
// primes and their reconstruction whatever the order. On random matrices
// of order n, best of thousands of runs on one thread: with integer
// entries -9..9 the multimodular determinant takes 0.7 times Bareiss's
// time at order 4, 0.4 at 8 and 0.28 at 12, the solve 0.97 at 4, 0.8 at
// 6 and 0.5 at 8; with entries e/(1 + (e & 3)) the determinant takes 1.08
// times Bareiss's at 8 and 0.97 at 16 (0.6 at 32), the solve 0.63 at 8 and
// 0.85 at 16. The solve stays with Bareiss up to order 11 all the same,
// for its progress: a step per pivot and column there, where the
// multimodular one tells only a share per prime. Larger entries slow both
// alike: the primes grow with the bits of the minors as Bareiss's numbers do.
constexpr int kDeterminantFrom = 8;
constexpr int kSolveFrom = 12;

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
