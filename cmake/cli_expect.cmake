# What the command-line tests of dravo-tool share: run the tool on an input
# given on standard input and compare its output, errors and exit status.
# Included by the *_cli_test.cmake scripts, which get TOOL from their test.

# Runs TOOL with `args` on `input`; stdout, stderr and the exit status must
# be exactly as given.
function(expect_run input args want_out want_err want_rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${input}"
                  COMMAND ${TOOL} ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL want_rc)
    message(FATAL_ERROR "dravo-tool ${args}: exit ${rc}, expected ${want_rc} (stderr: ${err})")
  endif()
  if(NOT "${out}" STREQUAL "${want_out}")
    message(FATAL_ERROR "dravo-tool ${args}: stdout [${out}], expected [${want_out}]")
  endif()
  if(NOT "${err}" STREQUAL "${want_err}")
    message(FATAL_ERROR "dravo-tool ${args}: stderr [${err}], expected [${want_err}]")
  endif()
endfunction()

# Reads `input` as `type` both ways (text reading, then tree reading with
# --tree); both must print `want` and nothing on stderr.
function(expect_both type input want)
  expect_run("${input}" "json-read;${type}" "${want}\n" "" 0)
  expect_run("${input}" "json-read;${type};--tree" "${want}\n" "" 0)
endfunction()

# Reads `input` as `type` both ways and compares stdout and stderr without
# their final newline; an expected error ending in a position is compared
# without it for tree reading.
function(expect_read type input want_out want_err)
  foreach(mode text tree)
    set(args json-read ${type})
    set(err "${want_err}")
    if(mode STREQUAL tree)
      list(APPEND args --tree)
      string(REGEX REPLACE " at line [0-9]+ column [0-9]+$" "" err "${want_err}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${input}"
                    COMMAND ${TOOL} ${args}
                    OUTPUT_VARIABLE out ERROR_VARIABLE got_err RESULT_VARIABLE rc)
    string(STRIP "${out}" out)
    string(STRIP "${got_err}" got_err)
    if(NOT "${out}" STREQUAL "${want_out}" OR NOT "${got_err}" STREQUAL "${err}")
      message(FATAL_ERROR "json-read ${type} (${mode}) of [${input}]: stdout [${out}] stderr [${got_err}] rc ${rc}; "
                          "expected stdout [${want_out}] stderr [${err}]")
    endif()
  endforeach()
endfunction()
