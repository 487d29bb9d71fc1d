# Common settings and helper functions for every target of the project.

# Flags for our own code: warnings as errors, no floating-point contraction
# (geometry results are exact to the last bit), never fast-math.
add_library(dravo_flags INTERFACE)
target_compile_options(dravo_flags INTERFACE
  -Wall -Wextra -Werror -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
if(DRAVO_SANITIZE)
  # The sanitizer build is clang's: every unit carries libFuzzer's coverage
  # hooks, so the same tree links each fuzz target and runs the tests.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DRAVO_SANITIZE needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-19)")
  endif()
  # clang reads libstdc++ 12 as C++23, where the temporary buffer behind
  # std::stable_sort is deprecated: that warning is the library's, not ours.
  # clang counts a defaulted friend comparison of a record in an unnamed
  # namespace as an unused function; g++ still reports the unused ones.
  target_compile_options(dravo_flags INTERFACE
    -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer
    -Wno-deprecated-declarations -Wno-unused-function)
  target_link_options(dravo_flags INTERFACE -fsanitize=address,undefined)
endif()

# The shared folder beside the clone (corpus, schemas, tools): tests that
# read it are marked with dravo_requires_shared, so that without it each
# fails with one line naming the folder instead of running.
cmake_path(SET DRAVO_SHARED NORMALIZE "${PROJECT_SOURCE_DIR}/../shared")
function(dravo_requires_shared)
  set_tests_properties(${ARGN} PROPERTIES REQUIRED_FILES "${DRAVO_SHARED}")
endfunction()

# dravo_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose public include root is its own src/ folder.
function(dravo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE dravo_flags ${ARG_PRIVATE_DEPS})
endfunction()

# dravo_test(NAME SOURCES ... DEPS ...)
# One GoogleTest executable registered as one CTest test. Tests run from the
# source tree so that they can find ../shared/ and their own fixtures.
function(dravo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dravo_flags ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # The code under test is the libraries', built as they ship; the test
  # bodies themselves need no more than -Og, which cuts the compile time
  # of the heaviest by a third (they copy and compare whole documents).
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  target_compile_definitions(${name} PRIVATE
    DRAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DRAVO_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  foreach(src IN LISTS ARG_SOURCES)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(STRINGS ${src} reads_shared REGEX "DRAVO_SHARED_DIR" LIMIT_COUNT 1)
    if(reads_shared)
      dravo_requires_shared(${name})
      target_link_libraries(${name} PRIVATE dravo_shared_folder_env)
      break()
    endif()
  endforeach()
endfunction()

# dravo_fuzz(NAME SOURCES ... DEPS ... CORPUS dir)
# A fuzz target exposing LLVMFuzzerTestOneInput. In the sanitizer build it
# links against libFuzzer (`make fuzz` runs it there); in the normal build a
# small driver runs it once over every file given. Both builds replay the
# seed corpus as the test NAME_replay.
function(dravo_fuzz name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(DRAVO_SANITIZE)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/driver/replay_main.cpp)
  endif()
  target_link_libraries(${name} PRIVATE dravo_flags ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(dravo_fuzz_targets ${name})
  dravo_fuzz_replay(${name}_replay ${name} ${ARG_CORPUS})
  set_property(GLOBAL APPEND PROPERTY DRAVO_FUZZ_TARGETS "${name} ${ARG_CORPUS}")
endfunction()

# dravo_fuzz_replay(TEST TARGET PATH...)
# The test TEST runs the fuzz target TARGET once over every file in the
# given files or folders, and fails naming a path that does not exist.
function(dravo_fuzz_replay test target)
  if(DRAVO_SANITIZE)
    # libFuzzer's own main: -runs=0 runs the seeds and stops; seeds are read
    # whole (by default it cuts them at 1 MiB).
    add_test(NAME ${test} COMMAND ${target} -runs=0 -max_len=67108864 ${ARGN})
  else()
    add_test(NAME ${test} COMMAND ${target} ${ARGN})
  endif()
  if("${ARGN}" MATCHES "/\\.\\./shared")
    dravo_requires_shared(${test})
  endif()
endfunction()

# dravo_bench(NAME SOURCES ... DEPS ...)
function(dravo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT DRAVO_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dravo_flags dravo_base ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    DRAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DRAVO_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
endfunction()
