# clock_add_tests(<target>): the tests of a GoogleTest program, run by ctest.
# Natively each test is a ctest test of its own. A Windows build runs each
# program once as a whole under Wine instead, since starting Wine costs more
# than most tests take; every Windows program then shares one Wine prefix,
# made or updated before the first and ended after the last, and a missing
# Wine shows as skipped.
if(CMAKE_CROSSCOMPILING)
  add_test(NAME wine_prefix_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
  add_test(NAME wine_prefix_stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
  set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine_prefix SKIP_RETURN_CODE 77)
  set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix SKIP_RETURN_CODE 77)
endif()

function(clock_add_tests target)
  if(CMAKE_CROSSCOMPILING)
    clock_add_wine_test(${target} ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

# clock_add_wine_test(<name> <target> [argument...]): one run of a Windows
# program under Wine as the ctest test <name>.
function(clock_add_wine_test name target)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix SKIP_RETURN_CODE 77)
endfunction()
