# Script mode: installs the build in BUILD into PREFIX, a folder that does
# not exist yet, checks that every file lands where desktops look for it and
# passes the validators, then uninstalls and checks that nothing is left.
file(REMOVE_RECURSE "${PREFIX}")
set(record "${PREFIX}-record.txt")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DCMAKE_INSTALL_PREFIX=${PREFIX}" "-DCLOCK_RECORD=${record}"
                        -P "${BUILD}/cmake_install.cmake"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the install failed: ${result}")
endif()

file(STRINGS "${INSTALLED_FILES}" expected REGEX "^[^#]")
list(TRANSFORM expected REPLACE "@APPSTREAM_ID@" "${APPSTREAM_ID}")
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

function(check what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} fails (${ARGV1}):\n${out}${err}")
  endif()
endfunction()
check("the desktop entry" desktop-file-validate "${PREFIX}/share/applications/clock.desktop")
check("the AppStream metadata" appstreamcli validate --no-net "${PREFIX}/share/metainfo/${APPSTREAM_ID}.metainfo.xml")
# groff reports a fault of the page as a warning, without failing.
execute_process(COMMAND gzip -dc "${PREFIX}/share/man/man1/clock.1.gz" COMMAND groff -man -ww -z
                RESULTS_VARIABLE results ERROR_VARIABLE err)
if(NOT results STREQUAL "0;0" OR NOT err STREQUAL "")
  message(FATAL_ERROR "the manual page fails (groff): ${results}\n${err}")
endif()
file(READ "${PREFIX}/share/applications/clock.desktop" entry)
foreach(line "Exec=clock" "Icon=clock")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" "-DRECORD=${record}" -P "${UNINSTALL}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the uninstall failed: ${result}")
endif()
if(EXISTS "${PREFIX}")
  file(GLOB_RECURSE left LIST_DIRECTORIES true "${PREFIX}/*")
  message(FATAL_ERROR "the uninstall left ${PREFIX} with: ${left}")
endif()
