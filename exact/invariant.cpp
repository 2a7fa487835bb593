// The report of a broken invariant of the engine (exact/invariant.hpp).
#include "exact/invariant.hpp"

#include <cstdio>
#include <cstdlib>

namespace exact {

void invariantBroken(const char* what) noexcept {
    std::fprintf(stderr, "exact engine: invariant broken: %s\n", what);
    std::abort();
}

}  // namespace exact
