# Cross-compiles for Linux on another processor with one of Debian's cross
# compilers (g++-TRIPLE), whose headers and libraries live in /usr/TRIPLE.
# The triple is given on the command line:
#
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/cross-linux-gnu.cmake \
#         -DKAVREL_CROSS_TRIPLE=s390x-linux-gnu -DKAVREL_BUILD_TESTS=OFF -DKAVREL_BUILD_BENCH=OFF
#
# CI checks aarch64-linux-gnu, s390x-linux-gnu, powerpc64le-linux-gnu,
# riscv64-linux-gnu and i686-linux-gnu (.ci/cross). The programs then run on an
# x86-64 machine under qemu-user:
#   qemu-s390x -L /usr/s390x-linux-gnu build-s390x/apps/determ/determ
if(NOT KAVREL_CROSS_TRIPLE)
  message(FATAL_ERROR "cross-linux-gnu.cmake needs -DKAVREL_CROSS_TRIPLE=..., "
                      "for example s390x-linux-gnu")
endif()
# The checks CMake compiles on the way read this file again: they need the triple too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KAVREL_CROSS_TRIPLE)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" kavrel_cross_cpu "${KAVREL_CROSS_TRIPLE}")
# uname -m's and qemu's names where Debian's triple says it otherwise.
set(kavrel_cross_qemu ${kavrel_cross_cpu})
if(kavrel_cross_cpu STREQUAL "powerpc64le")
  set(kavrel_cross_cpu ppc64le)
  set(kavrel_cross_qemu ppc64le)
elseif(kavrel_cross_cpu MATCHES "^i[3-6]86$")
  set(kavrel_cross_qemu i386)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${kavrel_cross_cpu})

set(KAVREL_CROSS_SYSROOT /usr/${KAVREL_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${KAVREL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KAVREL_CROSS_TRIPLE}-g++)

# Libraries and headers come from the cross sysroot only, never from the
# host's /usr; build tools (programs) still come from the host.
set(CMAKE_FIND_ROOT_PATH ${KAVREL_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Anything CMake or CTest runs of the built programs goes through the emulator.
find_program(KAVREL_QEMU qemu-${kavrel_cross_qemu})
if(KAVREL_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVREL_QEMU} -L ${KAVREL_CROSS_SYSROOT})
endif()
