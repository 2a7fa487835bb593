// Allocation of the expansion's tables.
#include "matrix/expansion.hpp"

#include <cstdint>
#include <new>

#include "matrix/memory.hpp"
#include "matrix/system.hpp"

namespace mat::expansion {

std::unique_ptr<float[]> allocTable(int n, int alongside) {
    if (n < 0 || n > kMaxOrder || alongside < 1) throw std::bad_alloc{};
    const Mask count = Mask{1} << n;
    const auto bytes = affordableBytes(count, sizeof(float));
    if (!bytes || !affordableBytes(count, sizeof(float) * static_cast<std::size_t>(alongside))) {
        throw std::bad_alloc{};
    }
    auto table = std::make_unique_for_overwrite<float[]>(count);
    // The expansion reads the table at places far apart; large pages spare
    // many address translation misses (see system.hpp).
    sys::preferHugePages(table.get(), *bytes);
    return table;
}

}  // namespace mat::expansion
