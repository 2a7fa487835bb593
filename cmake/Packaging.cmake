# The packages CPack makes, each with the licence: `cpack` in the build
# directory gives the Debian package kavrel_VERSION_ARCH.deb and the archive
# kavrel-VERSION-Linux.tar.gz; `cpack --config CPackSourceConfig.cmake` gives
# the source archive kavrel-VERSION-Source.tar.gz. A Windows build makes a zip instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()
include(GNUInstallDirs)
find_program(KAVREL_GZIP gzip REQUIRED)

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME kavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kavrel developers <developers@kavrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "determinant and inverse of a square matrix at the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Two interactive console programs for square matrices of 32-bit floats.
kavrel prints the determinant, the adjugate and the inverse, the inverse
also as fractions on request; determ prints the determinant. Results are
the same bits on every processor.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# The licence goes with every installation and every archive.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)

# The source archive: the tracked tree, without build directories.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git(/|$)" "/build[^/]*/" "/\\.cache/")

# Debian has the licence in a machine-readable copyright file instead, next
# to a changelog; both only go into the .deb (the component is no part of a
# plain `cmake --install`).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER' followed by the terms")
endif()
set(KAVREL_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)
# The terms as a copyright file's continuation lines: each indented by one
# blank, an empty line written as a lone dot.
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " KAVREL_LICENCE_TEXT " ${terms}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
configure_file(cmake/debian/copyright.in debian/copyright @ONLY)

# The changelog's newest entry names the version being packaged.
file(STRINGS cmake/debian/changelog newest LIMIT_COUNT 1)
string(REGEX MATCH "^kavrel \\(([^)]+)\\)" newest "${newest}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "cmake/debian/changelog's newest entry is for '${CMAKE_MATCH_1}': "
                      "add one for version ${PROJECT_VERSION} on top")
endif()
add_custom_command(OUTPUT debian/changelog.gz
                   COMMAND ${KAVREL_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
                           > debian/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
                   COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

# One .deb of the programs, the manual pages and the Debian files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The package's dependencies come from the libraries the programs link, where
# Debian's tool for finding them is at hand; otherwise they are named here.
find_program(KAVREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KAVREL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

include(CPack)
