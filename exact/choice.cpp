// The choice between fraction-free elimination and the multimodular engine.
#include "exact/matrix.hpp"
#include "exact/modular.hpp"

namespace exact {

// Below this order fraction-free elimination is the faster: its numbers
// are still short, while the multimodular engine pays for its bound, its
// primes and their reconstruction whatever the order.
constexpr int kModularFrom = 20;

bool preferModular(const Matrix& m) noexcept {
    return m.order() >= kModularFrom;
}

Rational determinant(const Matrix& m, const Options& options) {
    if (preferModular(m)) {
        if (auto d = modularDeterminant(m, options)) return std::move(*d);
    }
    return bareissDeterminant(m, options);
}

Solution solve(const Matrix& m, const Options& options) {
    if (preferModular(m)) {
        if (auto s = modularSolve(m, options)) return std::move(*s);
    }
    return bareissSolve(m, options);
}

}  // namespace exact
