// Internal to matrix/ (not for use outside it): the one rounding step of a
// determinant's running sum, and the build's choice of how it is done.
#pragma once

#include <string_view>

#include "matrix/running_sum_extended.hpp"
#include "matrix/running_sum_software.hpp"

// The software path is taken where long double is not the x87 format, and
// wherever the build asks for it (KAVREL_SOFTWARE_ROUNDING=1).
#if defined(KAVREL_SOFTWARE_ROUNDING) && KAVREL_SOFTWARE_ROUNDING
#define KAVREL_ROUNDING_IN_SOFTWARE 1
#elif KAVREL_HAS_X87_EXTENDED
#define KAVREL_ROUNDING_IN_SOFTWARE 0
#else
#define KAVREL_ROUNDING_IN_SOFTWARE 1
#endif

namespace mat {

namespace rounding {
// The path addTerm takes in this build, for reports and logs.
inline constexpr std::string_view kPath = KAVREL_ROUNDING_IN_SOFTWARE ? "software" : "x87 extended";
}  // namespace rounding

// sum + minor*entry (or sum - minor*entry), rounded as every determinant here
// is defined: the exact product is added with a 64-bit significand, and the
// result is then stored as a float, which rounds it a second time. The two
// roundings together decide results that a single rounding would not (rows
// 0.1 0.2 / 0.3 0.6 are not singular), so every processor takes both.
[[nodiscard]] inline float addTerm(float sum, float minor, float entry, bool subtract) noexcept {
#if KAVREL_ROUNDING_IN_SOFTWARE
    return rounding::software(sum, minor, entry, subtract);
#else
    return rounding::extended(sum, minor, entry, subtract);
#endif
}

}  // namespace mat
