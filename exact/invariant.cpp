// The report of a broken invariant of the engine (exact/invariant.hpp).
#include "exact/invariant.hpp"

#include <cstdio>
#include <cstdlib>

namespace exact {

void invariantBroken(const char* what, std::source_location where) noexcept {
    std::fprintf(stderr, "%s:%u: %s: invariant broken: %s\n", where.file_name(),
                 static_cast<unsigned>(where.line()), where.function_name(), what);
    std::abort();
}

}  // namespace exact
