// Internal to matrix/ (not for use outside it): the running sum's rounding
// step done by the x87 80-bit extended format itself.
#pragma once

#include <cfloat>
#include <limits>

// 1 where long double is the x87 extended format: a 64-bit significand and a
// 15-bit exponent, so that the sum of a float and the product of two floats
// is rounded once to 64 bits and never overflows or underflows on the way.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define KAVREL_HAS_X87_EXTENDED 1
#else
#define KAVREL_HAS_X87_EXTENDED 0
#endif

namespace mat::rounding {

inline constexpr bool kHasExtended = KAVREL_HAS_X87_EXTENDED == 1;
static_assert(kHasExtended == (std::numeric_limits<long double>::digits == 64 &&
                               std::numeric_limits<long double>::max_exponent == 16384));

#if KAVREL_HAS_X87_EXTENDED

// sum + minor*entry (or minus it), added in the extended format and stored as
// a float: the product is exact, the addition rounds to a 64-bit significand,
// the store rounds again to 24 bits.
[[nodiscard]] inline float extended(float sum, float minor, float entry, bool subtract) noexcept {
    const long double product = static_cast<long double>(minor) * static_cast<long double>(entry);
    const long double wide = subtract ? sum - product : sum + product;
    return static_cast<float>(wide);
}

#endif

}  // namespace mat::rounding
