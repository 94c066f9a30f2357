# cmake -DOBJDUMP=<objdump> "-DPROGRAMS=<a.exe>|<b.exe>" -P CheckSystemImports.cmake
# Fails unless every program imports only DLLs that come with Windows: a
# program that needs the compiler's run-time DLLs beside it would not start
# on a machine that has only Windows.
cmake_policy(SET CMP0057 NEW)  # IN_LIST
set(system_dlls advapi32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll usp10.dll)
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${program}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: *" "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls)
      message(FATAL_ERROR "${program} imports ${dll}, which Windows does not have")
    endif()
  endforeach()
  message(STATUS "${program}: ${imports}")
endforeach()
