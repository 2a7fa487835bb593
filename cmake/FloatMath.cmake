# Float and double arithmetic rounded to its own type at every operation
# (FLT_EVAL_METHOD 0) in every build, as the results are defined bit for bit.
#
# 32-bit x86 compilers default to x87 math (FLT_EVAL_METHOD 2): every float and
# double operation is done with a 64-bit significand and rounded again when
# stored, so a double product or sum can differ in its last bit from the one
# rounded once (the fraction search's q * frac, the software rounding's exact
# two-sum). SSE2 math rounds once, as on x86-64; long double stays the x87
# format there, so the running sum still takes the x87 extended path, with the
# same 64-bit precision control that Linux sets on both.
include(CheckCXXSourceCompiles)

set(kavrel_float_eval_test "#include <cfloat>
#if FLT_EVAL_METHOD != 0
#error float arithmetic is evaluated in a wider format
#endif
int main() {}")
check_cxx_source_compiles("${kavrel_float_eval_test}" KAVREL_FLOAT_MATH_ROUNDS_TO_TYPE)

if(NOT KAVREL_FLOAT_MATH_ROUNDS_TO_TYPE)
  set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
  check_cxx_source_compiles("#ifndef __i386__
#error not 32-bit x86
#endif
${kavrel_float_eval_test}" KAVREL_SSE2_MATH_ROUNDS_TO_TYPE)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT KAVREL_SSE2_MATH_ROUNDS_TO_TYPE)
    message(FATAL_ERROR "kavrel: this compiler evaluates float arithmetic in a wider format "
                        "(FLT_EVAL_METHOD is not 0) and is not a 32-bit x86 compiler that "
                        "-msse2 -mfpmath=sse would mend; the results would not be the defined bits")
  endif()
  add_compile_options(-msse2 -mfpmath=sse)
  message(STATUS "kavrel: float and double arithmetic through SSE2 (-msse2 -mfpmath=sse)")
endif()
