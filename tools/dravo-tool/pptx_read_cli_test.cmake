# `dravo-tool pptx read` and `pptx design`: one line of JSON with the model,
# the warnings and whether the theme part is kept, for a corpus file; the
# reader's error text and exit 1 for a file it refuses; the usage.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

foreach(sub read design)
  execute_process(COMMAND ${TOOL} pptx ${sub} ${SHARED}/corpus/pptx/sld-slides.pptx
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT "${err}" STREQUAL "")
    message(FATAL_ERROR "dravo-tool pptx ${sub} sld-slides.pptx: exit ${rc}, stderr [${err}]")
  endif()
  if(NOT out MATCHES "^{\"presentation\":{\"slideSize\":.*},\"warnings\":\\[.*\\],\"themeXml\":(true|false)}\n$")
    message(FATAL_ERROR "dravo-tool pptx ${sub} sld-slides.pptx: unexpected output [${out}]")
  endif()
  string(JSON slides GET "${out}" presentation slides)
  string(JSON count LENGTH "${slides}")
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "dravo-tool pptx ${sub} sld-slides.pptx: ${count} slides")
  endif()
endforeach()

file(WRITE ${WORK}/not-a-package.pptx "not a zip archive")
foreach(sub read design)
  execute_process(COMMAND ${TOOL} pptx ${sub} ${WORK}/not-a-package.pptx
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1 OR NOT "${out}" STREQUAL "" OR NOT err MATCHES "^dravo-tool: .*zip.*\n$")
    message(FATAL_ERROR "dravo-tool pptx ${sub} of a non-package: exit ${rc}, stdout [${out}], stderr [${err}]")
  endif()
endforeach()

set(usage "dravo-tool: usage: dravo-tool pptx read|design FILE\n")
expect_run("" "pptx;read" "" "${usage}" 1)
expect_run("" "pptx;design;a;b" "" "${usage}" 1)
