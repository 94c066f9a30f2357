# The packages: what `cpack -G DEB` and `cpack -G RPM` make of an install
# under /usr. Packed with SOURCE_DATE_EPOCH set, the same build gives the
# same packages, byte for byte.
set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME clock)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summaryPhrase}")
# The description in lines of at most 79 characters, as Debian reads it.
string(REPLACE " " ";" words "${CLOCK_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "")
set(line "")
foreach(word IN LISTS words)
  string(LENGTH "${line} ${word}" length)
  if(line STREQUAL "")
    set(line "${word}")
  elseif(length GREATER 79)
    string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}\n")
    set(line "${word}")
  else()
    string(APPEND line " ${word}")
  endif()
endforeach()
string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}")
set(CPACK_PACKAGE_CONTACT "${CLOCK_MAINTAINER} <${CLOCK_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_VENDOR "${CLOCK_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${CLOCK_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The libraries the program links come from what it really links; its
# letters need the font that stands in for Arial.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# HarfBuzz is loaded by name when a text needs shaping and fontconfig while
# fonts are chosen, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libfontconfig1, libharfbuzz0b")
# So is libdbus, when a screen reader asks for the clock: without it the
# clock runs as well but no reader can see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdbus-1-3")

# RPM finds the linked libraries itself; the font, fontconfig and HarfBuzz
# under the names Fedora and openSUSE give them.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE "${CLOCK_LICENSE}")
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_PACKAGE_URL "${CLOCK_HOMEPAGE}")
set(CPACK_RPM_PACKAGE_REQUIRES "liberation-sans-fonts, libfontconfig.so.1()(64bit), libharfbuzz.so.0()(64bit)")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The folders the package shares with the system and other packages.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/applications /usr/share/man /usr/share/man/man1
    /usr/share/metainfo /usr/share/icons /usr/share/icons/hicolor /usr/share/icons/hicolor/scalable
    /usr/share/icons/hicolor/scalable/apps /usr/share/doc)
foreach(size IN LISTS iconSizes)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/icons/hicolor/${size}x${size}
       /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
# The build's time and host stay out of the package, and no debug links are
# made: packed twice, it is the same file.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost reproducible")

# The install's own checks of the tree and the tools run when packing too.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/PackageChecks.cmake")
include(CPack)
