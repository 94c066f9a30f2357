# Runs last in every install: records what this install put down, the files
# and the folders it created, for the target `uninstall` (Uninstall.cmake).
# A staged install (DESTDIR, as cpack makes) is not recorded: it is packed,
# never uninstalled from here.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(record "")
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  string(APPEND record "file ${file}\n")
endforeach()
foreach(folder IN LISTS CLOCK_NEW_FOLDERS)
  if(folder STREQUAL ".")
    string(APPEND record "folder ${CLOCK_ROOT}\n")
  else()
    string(APPEND record "folder ${CLOCK_ROOT}/${folder}\n")
  endif()
endforeach()
# Installing again over an install keeps the folders the first one created.
if(EXISTS "${CLOCK_RECORD}")
  file(STRINGS "${CLOCK_RECORD}" earlier REGEX "^folder ")
  foreach(line IN LISTS earlier)
    string(FIND "${record}" "${line}\n" at)
    if(at EQUAL -1)
      string(APPEND record "${line}\n")
    endif()
  endforeach()
endif()
file(WRITE "${CLOCK_RECORD}" "${record}")
