# Small helpers so that each room of the tree owns its own CMakeLists.txt.

set(TINSEL_WARNINGS -Wall -Wextra)

# The tests' own sources are built with line tables only (-g1: file and line in every failure and
# sanitizer report, no variables): compiling them is most of a clean build, and full debug
# information is a quarter of that. Their optimisation stays the build type's: at -O1 the suite
# ran a fifth slower (the flash counter, the mix analysis and the monkey are test code). The
# sanitized trees' -O1 holds for the tests there too. -DTINSEL_TEST_OPTIONS="-O0;-g" for a test
# under a debugger.
set(TINSEL_TEST_OPTIONS -g1 CACHE STRING "Compile options of the tests' own sources")

# Adds a folder when it has a CMakeLists.txt (rooms appear as they are built).
function(tinsel_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt, in name order.
function(tinsel_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tinsel_room(NAME SOURCES ... [LIBS ...]): one engine room as a static library `tinsel_<NAME>`,
# with the repository root on its include path so that code includes "engine/<room>/x.hpp".
function(tinsel_room name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(tinsel_${name} STATIC ${ARG_SOURCES})
  target_include_directories(tinsel_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(tinsel_${name} PRIVATE ${TINSEL_WARNINGS})
  target_link_libraries(tinsel_${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY TINSEL_ROOMS tinsel_${name})
endfunction()

# tinsel_test(NAME SOURCES ... [LIBS ...]): a GoogleTest executable registered with ctest.
# Tests see TINSEL_ASSET_DIR (the generated asset tree) and TINSEL_SOURCE_DIR; each test carries
# its executable's name as a label (`ctest -L '^test_audio$'` runs one suite).
function(tinsel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TINSEL_WARNINGS} ${TINSEL_TEST_OPTIONS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TINSEL_ASSET_DIR="${TINSEL_ASSET_DIR}" TINSEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Headless: the dummy sound driver and SDL's offscreen video. gtest_discover_tests splits every
  # PROPERTIES value at ';' (escaping does not survive its layers), so each property carries one
  # variable: ENVIRONMENT one, ENVIRONMENT_MODIFICATION the other. tests/ctest_properties checks
  # that every test gets both and its label.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
               ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:offscreen"
               LABELS ${name})
endfunction()

# tinsel_bench(NAME SOURCES ... [LIBS ...]): a Google Benchmark executable (not run by ctest).
function(tinsel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TINSEL_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TINSEL_ASSET_DIR="${TINSEL_ASSET_DIR}")
  set_property(GLOBAL APPEND PROPERTY TINSEL_BENCHES ${name})
endfunction()
