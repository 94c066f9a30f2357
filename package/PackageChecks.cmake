# Read by cpack before it packs. Without dpkg-shlibdeps CPack would make a
# package that does not name the libraries the program needs: refuse.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(CLOCK_SHLIBDEPS dpkg-shlibdeps)
  if(NOT CLOCK_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing, so the package's dependencies cannot be found.\n"
                        "Install it with: apt-get install dpkg-dev")
  endif()
endif()
