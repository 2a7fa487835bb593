# Cross-compiles for 64-bit Arm Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu), whose headers and libraries live in /usr/aarch64-linux-gnu.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DKAVREL_BUILD_TESTS=OFF -DKAVREL_BUILD_BENCH=OFF
#
# The programs then run on an x86-64 machine under qemu-user:
#   qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/apps/determ/determ
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(KAVREL_CROSS_TRIPLE aarch64-linux-gnu)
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
find_program(KAVREL_QEMU_AARCH64 qemu-aarch64)
if(KAVREL_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVREL_QEMU_AARCH64} -L ${KAVREL_CROSS_SYSROOT})
endif()
