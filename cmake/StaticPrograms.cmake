# kavrel and determ are linked to the shared libraries, as a distribution's
# package must be: the GMP and libstdc++ they use then get their security
# updates, and `cpack -G DEB` gives a package that lintian accepts.
#
# -DKAVREL_STATIC=ON links the two programs statically instead, for a
# self-contained archive: a static start also spares the dynamic loader's
# work (bench/exact_process.py --against compares two builds). It needs the
# static C, C++ and GMP libraries, and suits neither sanitizer nor fuzzing
# builds, whose runtimes are shared.
include(CheckCXXSourceCompiles)

option(KAVREL_STATIC "Link kavrel and determ statically, for a self-contained archive" OFF)

# A static position-independent executable where the toolchain makes one,
# so the programs keep their address-space randomisation; a plain static one
# otherwise.
set(KAVREL_STATIC_LINK_OPTION "")
if(KAVREL_STATIC)
  set(CMAKE_REQUIRED_LIBRARIES ${KAVREL_EXACT_LINK_NAMES})
  set(kavrel_static_test "#include <cstdio>
#include <string>
int main() { std::string s{\"static\"}; return std::puts(s.c_str()) < 0; }")
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("${kavrel_static_test}" KAVREL_STATIC_PIE_LINK_WORKS)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("${kavrel_static_test}" KAVREL_STATIC_LINK_WORKS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(KAVREL_STATIC_PIE_LINK_WORKS)
    set(KAVREL_STATIC_LINK_OPTION -static-pie)
  elseif(KAVREL_STATIC_LINK_WORKS)
    set(KAVREL_STATIC_LINK_OPTION -static)
  else()
    message(FATAL_ERROR "KAVREL_STATIC=ON needs the static C, C++ and big-number libraries")
  endif()
endif()

# Links a program statically when this build does.
function(kavrel_program_linkage target)
  if(KAVREL_STATIC_LINK_OPTION)
    target_link_options(${target} PRIVATE ${KAVREL_STATIC_LINK_OPTION})
  endif()
endfunction()
