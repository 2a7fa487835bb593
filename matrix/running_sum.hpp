// The one rounding step of a determinant's running sum.
#pragma once

#include <cfloat>

namespace mat {

static_assert(LDBL_MANT_DIG == 64, "the running sum is rounded through the 80-bit extended format");

// sum + minor*entry (or sum - minor*entry), rounded as every determinant here
// is defined: the exact product is added in the 80-bit extended format, which
// rounds to a 64-bit significand, and the result is then stored as a float,
// which rounds it a second time. The two roundings together decide results
// that a single rounding would not (rows 0.1 0.2 / 0.3 0.6 are not singular).
[[nodiscard]] inline float addTerm(float sum, float minor, float entry, bool subtract) noexcept {
    const long double product = static_cast<long double>(minor) * static_cast<long double>(entry);
    const long double extended = subtract ? sum - product : sum + product;
    return static_cast<float>(extended);
}

}  // namespace mat
