# The Linux programs are built as distributions build theirs: position
# independent (so the loader can place them anywhere), with the stack
# protector, the C library's checked functions and a read-only relocation
# table bound at start. A packager's own flags (dpkg-buildflags) say the
# same and win where they say more.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
# The checked functions need the optimiser; a build without it would only warn.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,MinSizeRel,RelWithDebInfo>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
