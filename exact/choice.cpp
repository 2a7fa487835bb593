// The choice between fraction-free elimination and the multimodular engine.
#include "exact/matrix.hpp"
#include "exact/modular.hpp"

namespace exact {

// Below these orders fraction-free elimination is the faster: its numbers
// are still short, while the multimodular engine pays for its bound, its
// primes and their reconstruction whatever the order. On random matrices
// of order n, best of thousands of runs on one thread: with integer
// entries -9..9 the multimodular determinant takes 0.7 times Bareiss's
// time at order 4, 0.4 at 8 and 0.28 at 12, the solve 0.9 at 4, 0.78 at
// 6, 0.7 at 8 and 0.6 at 10; with entries e/(1 + (e & 3)) the determinant
// takes 1.08 times Bareiss's at 8 and 0.97 at 16 (0.6 at 32), the solve
// 0.63 at 8 and 0.85 at 16. Larger entries slow both alike: the primes
// grow with the bits of the minors as Bareiss's numbers do. The
// multimodular solve's progress is a share per prime and per row of the
// result rather than a step per pivot, which at these orders takes less
// time than the progress line waits before it shows.
constexpr int kDeterminantFrom = 8;
constexpr int kSolveFrom = 6;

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
