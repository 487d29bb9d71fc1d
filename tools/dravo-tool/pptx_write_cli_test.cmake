# Runs `dravo-tool pptx roundtrip|write|theme-package`: each writes a package
# that reads back, and on an error leaves OUT as it was, prints the message
# and exits 1.
set(deck ${SHARED}/corpus/pptx/sld-notes.pptx)
set(out ${WORK}/pptx-write-cli.pptx)
set(json ${WORK}/pptx-write-cli.json)

function(expect_fails what expected_err)
  file(WRITE ${out} "untouched")
  execute_process(COMMAND ${TOOL} ${ARGN} ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(READ ${out} kept)
  if(NOT rc EQUAL 1 OR NOT "${err}" MATCHES "${expected_err}" OR NOT "${kept}" STREQUAL "untouched")
    message(FATAL_ERROR "${what}: exit ${rc}, stderr [${err}], OUT [${kept}]")
  endif()
endfunction()

function(expect_reads what)
  execute_process(COMMAND ${TOOL} pptx ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${rc} (${err})")
  endif()
endfunction()

# A round trip reads back with the notes of the deck.
expect_reads("roundtrip" roundtrip ${deck} ${out})
execute_process(COMMAND ${TOOL} pptx read ${out} OUTPUT_VARIABLE read RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT "${read}" MATCHES "\"notes\":")
  message(FATAL_ERROR "roundtrip: the output does not read back with its notes: exit ${rc}")
endif()

# The presentation JSON of a read, written directly, reads back with the same slides.
string(REGEX REPLACE "^{\"presentation\":(.*),\"warnings\":.*$" "\\1" presentation "${read}")
file(WRITE ${json} "${presentation}")
expect_reads("write" write ${json} ${out})
execute_process(COMMAND ${TOOL} pptx read ${out} OUTPUT_VARIABLE reread RESULT_VARIABLE rc)
string(REGEX REPLACE "^{\"presentation\":(.*),\"warnings\":.*$" "\\1" represented "${reread}")
if(NOT rc EQUAL 0 OR NOT "${represented}" STREQUAL "${presentation}")
  message(FATAL_ERROR "write: the written JSON does not read back as itself")
endif()

# A theme package reads back as a design source.
expect_reads("theme-package" theme-package ${deck} ${out})
expect_reads("design of the theme package" design ${out})

expect_fails("roundtrip of a non-package" "^dravo-tool: cannot read .pptx: zip error: "
             pptx roundtrip ${CMAKE_CURRENT_LIST_FILE} ${out})
expect_fails("roundtrip of a missing file" "^dravo-tool: cannot open " pptx roundtrip ${WORK}/missing.pptx ${out})
file(WRITE ${json} "{\"slides\": 3}")
expect_fails("write of a JSON that is no presentation" "^dravo-tool: " pptx write ${json} ${out})
expect_fails("theme-package of a non-package" "^dravo-tool: zip error: "
             pptx theme-package ${CMAKE_CURRENT_LIST_FILE} ${out})
expect_fails("roundtrip without OUT" "^dravo-tool: usage: dravo-tool pptx roundtrip IN OUT" pptx roundtrip ${deck})
file(REMOVE ${out} ${json})
