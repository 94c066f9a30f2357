# Read by cpack before it packs. Without dpkg-shlibdeps CPack would make a
# Debian package that does not name the libraries the program needs, and
# without rpmbuild no RPM: refuse.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(CLOCK_SHLIBDEPS dpkg-shlibdeps)
  if(NOT CLOCK_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing, so the package's dependencies cannot be found.\n"
                        "Install it with: apt-get install dpkg-dev")
  endif()
elseif(CPACK_GENERATOR STREQUAL "RPM")
  find_program(CLOCK_RPMBUILD rpmbuild)
  if(NOT CLOCK_RPMBUILD)
    message(FATAL_ERROR "rpmbuild is missing, so no RPM can be made.\nInstall it with: apt-get install rpm")
  endif()
endif()
