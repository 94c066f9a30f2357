# cmake -DPROGRAM=<a.exe> -DMAX_BYTES=<n> -P CheckProgramSize.cmake
# Fails when the program file is larger: the clock is one small file to copy.
file(SIZE "${PROGRAM}" size)
if(size GREATER MAX_BYTES)
  message(FATAL_ERROR "${PROGRAM} has ${size} bytes, more than ${MAX_BYTES}")
endif()
message(STATUS "${PROGRAM}: ${size} bytes")
