// The exact engine's numbers on Boost.Multiprecision's header-only integers:
// the types behind exact/number.hpp when CMake chose Boost (its include path
// finds this file). They need no library at all.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace exact {

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;
// The word an integer's magnitude is kept in, for the memory estimates.
using Limb = boost::multiprecision::limb_type;

// Boost's rational does not hand out its parts as integers: copies.
[[nodiscard]] Integer numeratorOf(const Rational& q);
[[nodiscard]] Integer denominatorOf(const Rational& q);

namespace detail {

// Every step of an elimination stage is done in big numbers here.
struct WordStage {};

}  // namespace detail
}  // namespace exact
