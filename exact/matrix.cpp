// The exact matrix store, and the size check that keeps an absurd order from swapping.
#include "exact/matrix.hpp"

#include <limits>
#include <new>

#include "matrix/system.hpp"

namespace exact {

Matrix::Matrix(int n) : n_(n < 1 ? 0 : n) {
    const auto order = static_cast<std::size_t>(n_);
    if (order > 0 && order > std::numeric_limits<std::size_t>::max() / order)
        throw std::bad_alloc{};
    // Only the cells themselves are counted; their digits come as they are typed.
    if (order * order > mat::sys::memoryBound() / sizeof(Rational)) throw std::bad_alloc{};
    cells_.resize(order * order);
}

}  // namespace exact
