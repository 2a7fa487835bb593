// What a plan of the table-driven expansion costs.
#include "matrix/expansion.hpp"

namespace mat::expansion {

std::uint64_t termsOf(const Plan& plan) noexcept {
    std::uint64_t terms = 0;
    for (int size = plan.first; size <= plan.last; ++size) {
        terms += static_cast<std::uint64_t>(size) * binomial(plan.n, size);
    }
    return terms;
}

}  // namespace mat::expansion
