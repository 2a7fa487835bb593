# kavrel and determ are started for one matrix at a time, often by a script,
# and a dynamically linked start costs them more than most calculations: the
# loader maps and relocates libstdc++ and GMP, and the pages touched fault in
# one by one, about 5 ms where a static start takes 2. So the two programs
# are linked statically wherever the toolchain has the static libraries.
#
# Left dynamic: sanitizer and fuzzing builds (their runtimes need it), cross
# builds (run under qemu with the target's own libraries) and everything but
# Linux (the Windows toolchain file links statically by itself). A Debian
# package is built with -DKAVREL_STATIC=OFF, as Debian's policy asks, so that
# the shared GMP and libstdc++ it depends on get their security updates.
include(CheckCXXSourceCompiles)

set(kavrel_static_default ON)
if(KAVREL_SANITIZE OR KAVREL_FUZZ OR CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(kavrel_static_default OFF)
endif()
option(KAVREL_STATIC "Link kavrel and determ statically (off for a Debian package)"
       ${kavrel_static_default})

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
    message(STATUS "kavrel: no static libraries to link with; the programs are linked dynamically")
  endif()
endif()

# Links a program statically when this build does.
function(kavrel_program_linkage target)
  if(KAVREL_STATIC_LINK_OPTION)
    target_link_options(${target} PRIVATE ${KAVREL_STATIC_LINK_OPTION})
  endif()
endfunction()
