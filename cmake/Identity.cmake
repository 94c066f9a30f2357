# Reads package/identity.txt (the AppStream id, the maintainer, the
# homepage, the licence, the summary and the description) into
# CLOCK_APPSTREAM_ID, CLOCK_MAINTAINER, CLOCK_MAINTAINER_EMAIL,
# CLOCK_HOMEPAGE, CLOCK_LICENSE, CLOCK_SUMMARY and CLOCK_DESCRIPTION.
set(identityFile "${PROJECT_SOURCE_DIR}/package/identity.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${identityFile}")
file(STRINGS "${identityFile}" identityLines REGEX "^[a-z_]+=")
foreach(line IN LISTS identityLines)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" matched "${line}")
  string(TOUPPER "CLOCK_${CMAKE_MATCH_1}" name)
  set(${name} "${CMAKE_MATCH_2}")
endforeach()
