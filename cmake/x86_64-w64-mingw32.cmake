# Cross-compiles native 64-bit Windows console programs with Debian's mingw-w64
# (g++-mingw-w64-x86-64), posix threads variant so that std::thread and
# std::jthread work, linked statically: the .exe files need no DLL beyond
# those Windows itself ships.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake
#
# The programs then run on Linux under wine: `wine build-windows/apps/determ/determ.exe`.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAVREL_CROSS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KAVREL_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAVREL_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KAVREL_CROSS_TRIPLE}-windres)

# Libraries and headers come from the mingw-w64 tree only, never from the
# host's /usr; build tools (programs) still come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KAVREL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C library's printf and scanf family as C99 has them (inf and nan spelled
# as on Linux, %.3f correctly rounded), not msvcrt's own.
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
# libstdc++, libgcc and winpthread inside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Boost's header-only libraries are the same for every target, so the host's
# copy serves; only the boost/ folder is made visible (through a folder
# holding a link to it), never the rest of the host's /usr/include.
if(EXISTS /usr/include/boost/version.hpp AND NOT Boost_INCLUDE_DIR)
  set(KAVREL_BOOST_HEADERS ${CMAKE_BINARY_DIR}/boost-headers)
  file(MAKE_DIRECTORY ${KAVREL_BOOST_HEADERS})
  if(NOT EXISTS ${KAVREL_BOOST_HEADERS}/boost)
    file(CREATE_LINK /usr/include/boost ${KAVREL_BOOST_HEADERS}/boost SYMBOLIC)
  endif()
  set(Boost_INCLUDE_DIR ${KAVREL_BOOST_HEADERS} CACHE PATH "Boost's headers, host copy")
  set(Boost_NO_BOOST_CMAKE ON CACHE BOOL "Boost's headers only, no host CMake package")
endif()

# Anything CMake or CTest runs of the built programs goes through wine.
find_program(KAVREL_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KAVREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVREL_WINE})
endif()
