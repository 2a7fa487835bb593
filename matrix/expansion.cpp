// Allocation of the expansion's tables.
#include "matrix/expansion.hpp"

#include <new>

#include "matrix/memory.hpp"

namespace mat::expansion {

std::unique_ptr<float[]> allocTable(int n) {
    // Masks are 64 bits wide, and no machine holds 2^62 floats anyway.
    if (n < 0 || n > 62) throw std::bad_alloc{};
    const Mask count = Mask{1} << n;
    if (!affordableBytes(count, sizeof(float))) throw std::bad_alloc{};
    return std::make_unique_for_overwrite<float[]>(count);
}

}  // namespace mat::expansion
