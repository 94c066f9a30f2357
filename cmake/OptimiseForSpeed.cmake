# The loops a tick runs over pixels and glyphs are built for speed, the rest
# of an optimised build for size: at -Os the compiler calls the small helpers
# of those loops (a rectangle's intersection, a word's compare) that -O2 puts
# in place, and every tick pays for the calls. bench/README.md has the figures.
#   clock_optimise_for_speed(<target> <source>...)
function(clock_optimise_for_speed target)
  set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
               $<$<CONFIG:MinSizeRel>:-O2>)
endfunction()
