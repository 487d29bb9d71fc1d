# `dravo-tool chart read`: one chart part from stdin, every chart part of a
# package (the lines of the reader's golden file), and the failures.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

set(space [=[<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart">]=])
expect_run("${space}<c:chart><c:plotArea><c:pieChart/></c:plotArea><c:bogus/></c:chart></c:chartSpace>"
           "chart;read;-"
           [=[{"part":"-","chart":{"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}}},"notes":["chart elements dropped: bogus"],"externalDataId":null}
]=] "" 0)
expect_run("${space}<c:chart/><c:externalData r:id=\"rId4\"/></c:chartSpace>"
           "chart;read;-"
           [=[{"part":"-","chart":{"kind":{"type":"bar","direction":"column","grouping":"clustered"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}}},"notes":["chart without a plot area or chart group"],"externalDataId":"rId4"}
]=] "" 0)
expect_run("${space}<c:plotArea/></c:chartSpace>" "chart;read;-" ""
           "dravo-tool: malformed -: chartSpace without chart\n" 1)
expect_run("${space}<c:chart>" "chart;read;-" "" "dravo-tool: malformed -: no root element\n" 1)
expect_run("" "chart" "" "dravo-tool: usage: dravo-tool chart read FILE.pptx|-\n" 1)
expect_run("" "chart;read;/nonexistent/x.pptx;more" "" "dravo-tool: usage: dravo-tool chart read FILE.pptx|-\n" 1)

foreach(name cht-series cht-chart-type)
  execute_process(COMMAND ${TOOL} chart read ${SHARED}/corpus/pptx/${name}.pptx
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(READ ${GOLDEN}/${name}.pptx.jsonl want)
  if(NOT rc EQUAL 0 OR NOT "${err}" STREQUAL "" OR NOT "${out}" STREQUAL "${want}")
    message(FATAL_ERROR "dravo-tool chart read ${name}.pptx: exit ${rc}, stderr [${err}], output differs from the golden lines")
  endif()
endforeach()
