# Runs dravo-tool as a user would and checks its output and exit status.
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

expect_run("ABC" "base64;encode" "QUJD" "" 0)
expect_run("QUI=" "base64;decode" "AB" "" 0)
expect_run("QUJDRA-_" "base64;decode" "" "dravo-tool: invalid base64 character at offset 6\n" 1)
expect_run("QQ=" "base64;decode" "" "dravo-tool: base64 length 3 is not a multiple of 4\n" 1)
expect_run("" "base64" "" "dravo-tool: usage: dravo-tool base64 encode|decode\n" 1)
expect_run("" "nosuch" "" "dravo-tool: unknown command `nosuch` (see dravo-tool --help)\n" 1)
