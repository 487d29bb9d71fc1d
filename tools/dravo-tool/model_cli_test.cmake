# dravo-tool model: the subcommands print the JSON of the model's built-in
# defaults; bad arguments fail with the usage text.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")
function(run_model args out_var rc_var err_var)
  execute_process(COMMAND ${TOOL} model ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains args needle)
  run_model("${args}" out rc err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dravo-tool model ${args}: exit ${rc} (stderr: ${err})")
  endif()
  string(FIND "${out}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "dravo-tool model ${args}: output lacks [${needle}]")
  endif()
endfunction()

function(expect_fail args want_err)
  run_model("${args}" out rc err)
  if(NOT rc EQUAL 1 OR NOT "${err}" STREQUAL "${want_err}")
    message(FATAL_ERROR "dravo-tool model ${args}: exit ${rc}, stderr [${err}], expected [${want_err}]")
  endif()
endfunction()

expect_contains("table-styles" "[{\"id\":\"{2D5ABB26-0587-4C30-8999-92F81FD0307C}\",\"name\":\"No Style, No Grid\",")
expect_contains("table-styles" "{\"id\":\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\",\"name\":\"Medium Style 2 - Accent 1\",")
expect_contains("table-styles" "\"name\":\"Dark Style 2 - Accent 5/Accent 6\"")
expect_contains("designs" "[{\"id\":\"office\",\"theme\":{\"name\":\"Office\",")
expect_contains("designs" "{\"id\":\"sandstone\",\"theme\":{\"name\":\"Sandstone\",")
expect_contains("--help" "model table-styles")
expect_fail("table-styles;x" "dravo-tool: usage: dravo-tool model table-styles\n")
expect_fail("nosuch" "dravo-tool: unknown model subcommand `nosuch` (see dravo-tool model --help)\n")
expect_fail("" "dravo-tool: usage: dravo-tool model SUBCOMMAND (see dravo-tool model --help)\n")

expect_contains("default-master;12192000;6858000"
  "\"placeholders\":[{\"kind\":\"title\",\"transform\":{\"x\":838200,\"y\":365125,\"w\":10515600,\"h\":1325563")
expect_contains("default-master;9144000;6858000" "\"kind\":\"slideNumber\",\"idx\":4,\"transform\":{\"x\":6457950,\"y\":6356350,\"w\":2057400,\"h\":365125")
expect_contains("layouts;9144000;6858000" "[{\"kind\":\"title\",\"placeholders\":[{\"kind\":\"centeredTitle\",\"transform\":{\"x\":685800,\"y\":1122363,\"w\":7772400,\"h\":2387600")
expect_contains("layouts;12192000;6858000" "{\"kind\":\"verticalTitleText\",\"placeholders\":[{\"kind\":\"title\",\"transform\":{\"x\":8724900,")
expect_fail("layouts;0;6858000" "dravo-tool: usage: dravo-tool model layouts WIDTH HEIGHT (positive EMU)\n")
expect_fail("default-master;12192000" "dravo-tool: usage: dravo-tool model default-master WIDTH HEIGHT (positive EMU)\n")
expect_fail("default-master;12e6;6858000" "dravo-tool: usage: dravo-tool model default-master WIDTH HEIGHT (positive EMU)\n")

# What default-master prints is a whole slide master: read back as one, it
# is written the same.
run_model("default-master;9144000;6858000" master rc err)
expect_run("${master}" "json-read;SlideMaster" "${master}" "" 0)
