# The Windows zip, made by CPack: `cpack -G ZIP` in a build made with
# cmake/x86_64-w64-mingw32.cmake gives kavrel-VERSION-win64.zip holding
# bin/kavrel.exe, bin/determ.exe, the README, the licence and both manual
# pages as text.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

include(CPack)
