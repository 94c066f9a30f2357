# The warnings every part of the clock is built with, the Windows tests'
# own project among them. They stop the build only when asked to
# (CLOCK_WERROR, which the test command sets): a packager's compiler or
# flags may find more than ours do, and that must not break the build.
option(CLOCK_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers)
if(CLOCK_WERROR)
  add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 at -O3 reports overlapping copies inside std::string that cannot happen (its bug 105329).
  add_compile_options(-Wno-restrict)
endif()
