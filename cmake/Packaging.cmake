# The Debian package of both programs and their manual pages, made by CPack:
# `cpack -G DEB` in the build directory gives kavrel_VERSION_ARCH.deb.
# A Windows build makes a zip instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()
set(CPACK_GENERATOR DEB)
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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)

# The package's dependencies come from the libraries the programs link, where
# Debian's tool for finding them is at hand; otherwise they are named here.
find_program(KAVREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KAVREL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

include(CPack)
