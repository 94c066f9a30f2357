# The Debian package: what `cpack -G DEB` makes of an install under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clock)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "frameless desktop clock in the shape of its picture")
set(CPACK_PACKAGE_DESCRIPTION "Shows the time of day in red letters floating in the cut-out of an orange disc,
in a window without frame or rectangular outline, in the format of the user's
time locale.")
set(CPACK_PACKAGE_CONTACT "Clock maintainers <maintainers@users.noreply.c-seed-dc4d4372.example>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The libraries the program links come from what it really links; its
# letters need the font that stands in for Arial.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# HarfBuzz is loaded by name when a text needs shaping, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libharfbuzz0b")
# The install's own checks of the tree and the tools run when packing too.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/PackageChecks.cmake")
include(CPack)
