// Fuzz target: determinant and inverse of matrices of arbitrary float bit
// patterns, the table-driven code against the plain recursion, on a thread
// count and with a rounding step chosen by the input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"
#include "matrix/minor_tables.hpp"
#include "matrix/running_sum.hpp"
#include "tests/support/reference.hpp"

namespace {

bool same(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof a);
    std::memcpy(&y, &b, sizeof b);
    return x == y || (std::isnan(a) && std::isnan(b));
}

// The determinant through the tables with the other rounding step than the
// build's where the processor has both, else the software one.
float otherRounding(const mat::Matrix& m, int n, const mat::Options& options) {
#if KAVREL_HAS_X87_EXTENDED && !KAVREL_ROUNDING_IN_SOFTWARE
    using Tables = mat::MinorTables<mat::rounding::software>;
#elif KAVREL_HAS_X87_EXTENDED
    using Tables = mat::MinorTables<mat::rounding::extended>;
#else
    using Tables = mat::MinorTables<mat::rounding::software>;
#endif
    return Tables{m, n, Tables::Use::determinant, options}.determinant();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int n = data[0] % 7;
    // The bits must not depend on how the sets are shared out among threads.
    constexpr unsigned kThreads[] = {1, 2, 3, 8};
    const mat::Options options{.threads = kThreads[(data[0] / 7) % 4]};
    mat::Matrix m = mat::allocMatrix(n);
    std::size_t at = 1;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j, at += sizeof(float)) {
            float entry = 0.0f;
            if (at + sizeof entry <= size) std::memcpy(&entry, data + at, sizeof entry);
            m(i, j) = entry;
        }
    }
    const float slow = reference::determinant(m, n);
    if (!same(mat::determinant(m, n, options), slow)) std::abort();
    if (n >= 2 && !same(otherRounding(m, n, options), slow)) std::abort();
    const auto fast = mat::inverse(m, n, options);
    const auto slowInverse = reference::inverse(m, n);
    if (fast.has_value() != slowInverse.has_value()) std::abort();
    for (int i = 1; fast && i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!same(fast->inverse(i, j), (*slowInverse)(i, j))) std::abort();
        }
    }
    return 0;
}
