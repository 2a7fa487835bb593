// Fuzz target: determinant and inverse of matrices of arbitrary float bit
// patterns, the table-driven code against the plain recursion.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
#include "tests/support/reference.hpp"

namespace {

bool same(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof a);
    std::memcpy(&y, &b, sizeof b);
    return x == y || (std::isnan(a) && std::isnan(b));
}

std::FILE* sink() {
    static std::FILE* const devNull = std::fopen("/dev/null", "w");
    return devNull;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int n = data[0] % 7;
    mat::Matrix m = mat::allocMatrix(n);
    std::size_t at = 1;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j, at += sizeof(float)) {
            float entry = 0.0f;
            if (at + sizeof entry <= size) std::memcpy(&entry, data + at, sizeof entry);
            m(i, j) = entry;
        }
    }
    if (!same(mat::determinant(m, n), reference::determinant(m, n))) std::abort();
    const auto fast = mat::inverse(m, n, sink());
    const auto slow = reference::inverse(m, n);
    if (fast.has_value() != slow.has_value()) std::abort();
    for (int i = 1; fast && i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!same((*fast)(i, j), (*slow)(i, j))) std::abort();
        }
    }
    return 0;
}
