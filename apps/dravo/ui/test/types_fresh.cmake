# The committed generated.ts equals what dravo-tool ts-types prints now.
execute_process(COMMAND ${TOOL} ts-types OUTPUT_FILE ${WORK}/generated.ts RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dravo-tool ts-types failed: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/generated.ts ${GENERATED} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "stale: run make ts-types")
endif()
