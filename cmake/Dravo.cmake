# Common settings and helper functions for every target of the project.

# Flags for our own code: warnings as errors, no floating-point contraction
# (geometry results are exact to the last bit), never fast-math.
add_library(dravo_flags INTERFACE)
target_compile_options(dravo_flags INTERFACE
  -Wall -Wextra -Werror -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
if(DRAVO_SANITIZE)
  target_compile_options(dravo_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(dravo_flags INTERFACE -fsanitize=address,undefined)
endif()
if(DRAVO_LIBFUZZER)
  # clang reads libstdc++ 12 as C++23, where the temporary buffer behind
  # std::stable_sort is deprecated: that warning is the library's, not ours.
  target_compile_options(dravo_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -Wno-deprecated-declarations)
  target_link_options(dravo_flags INTERFACE -fsanitize=address,undefined)
endif()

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
endfunction()

# dravo_fuzz(NAME SOURCES ... DEPS ... CORPUS dir)
# A fuzz target exposing LLVMFuzzerTestOneInput. With DRAVO_LIBFUZZER it links
# against libFuzzer; otherwise a small driver runs it once over every file of
# its seed corpus, registered as a regression test.
function(dravo_fuzz name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(DRAVO_LIBFUZZER)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/driver/replay_main.cpp)
    add_test(NAME ${name}_replay COMMAND ${name} ${ARG_CORPUS})
  endif()
  target_link_libraries(${name} PRIVATE dravo_flags ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(dravo_fuzz_targets ${name})
endfunction()

# dravo_bench(NAME SOURCES ... DEPS ...)
function(dravo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT DRAVO_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dravo_flags ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    DRAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DRAVO_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
endfunction()
