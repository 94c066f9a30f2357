# Cross-compiles the clock for 64-bit Windows with Debian's mingw-w64 (the
# win32 thread model):
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MingwW64.cmake
# The programs carry their C and C++ run-time inside, so a Windows machine
# needs nothing but its own system DLLs to run them. ctest runs them under
# Wine (tools/run-under-wine.sh) in a prefix of the build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CLOCK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CLOCK_MINGW}-gcc-win32)
set(CMAKE_CXX_COMPILER ${CLOCK_MINGW}-g++-win32)
set(CMAKE_RC_COMPILER ${CLOCK_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CLOCK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/run-under-wine.sh;${CMAKE_BINARY_DIR}/wine-prefix")
