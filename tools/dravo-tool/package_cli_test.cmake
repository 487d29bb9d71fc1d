# Runs `dravo-tool package` on a real package and on a file that is none.
set(deck ${SHARED}/corpus/pptx/shp-picture.pptx)
set(out ${WORK}/package-cli-rewritten.pptx)

execute_process(COMMAND ${TOOL} package list ${deck} OUTPUT_VARIABLE listed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "package list: exit ${rc}")
endif()
string(FIND "${listed}" "/ppt/media/image2.png\timage/png\t64276\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "package list: no line for the image in [${listed}]")
endif()

execute_process(COMMAND ${TOOL} package rewrite ${deck} ${out} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "package rewrite: exit ${rc} (${err})")
endif()
execute_process(COMMAND ${TOOL} package list ${out} OUTPUT_VARIABLE relisted RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT "${relisted}" STREQUAL "${listed}")
  message(FATAL_ERROR "package rewrite: the rewritten package lists differently:\n${relisted}")
endif()
file(REMOVE ${out})

execute_process(COMMAND ${TOOL} package list ${CMAKE_CURRENT_LIST_FILE}
                OUTPUT_VARIABLE o ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT "${err}" STREQUAL
   "dravo-tool: zip error: not a zip archive (no end of central directory record)\n")
  message(FATAL_ERROR "package list of a non-package: exit ${rc}, stderr [${err}]")
endif()

execute_process(COMMAND ${TOOL} package ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT "${err}" STREQUAL "dravo-tool: usage: dravo-tool package list FILE | rewrite IN OUT\n")
  message(FATAL_ERROR "package without arguments: exit ${rc}, stderr [${err}]")
endif()
