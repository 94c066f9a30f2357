# Runs first in every install. A tree that has not been built is refused
# before anything is put down, and the clock's folders that do not exist yet
# are noted, for AfterInstall.cmake to record.
foreach(file IN LISTS CLOCK_BUILT_FILES ITEMS "${CLOCK_BINARY}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The clock has not been built: ${file} is missing.\n"
                        "Build it first (cmake --build <build folder>), or make the package with: bash tools/package.sh")
  endif()
endforeach()

set(CLOCK_ROOT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(CLOCK_NEW_FOLDERS "")
foreach(folder IN LISTS CLOCK_FOLDERS)
  if(NOT IS_DIRECTORY "${CLOCK_ROOT}/${folder}")
    list(APPEND CLOCK_NEW_FOLDERS "${folder}")
  endif()
endforeach()
