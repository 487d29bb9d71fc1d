# `dravo-tool chart read`: one chart part from stdin, every chart part of a
# package (the lines of the reader's golden file), and the failures.
# `chart write` and `chart workbook`: a chart part with caches from the
# shape's data, a workbook of a data grid, and bad JSON.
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
set(usage "dravo-tool: usage: dravo-tool chart read FILE.pptx|- | write | workbook\n")
expect_run("" "chart" "" "${usage}" 1)
expect_run("" "chart;read;/nonexistent/x.pptx;more" "" "${usage}" 1)
expect_run("" "chart;write;more" "" "${usage}" 1)

foreach(name cht-series cht-chart-type)
  execute_process(COMMAND ${TOOL} chart read ${SHARED}/corpus/pptx/${name}.pptx
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  file(READ ${GOLDEN}/${name}.pptx.jsonl want)
  if(NOT rc EQUAL 0 OR NOT "${err}" STREQUAL "" OR NOT "${out}" STREQUAL "${want}")
    message(FATAL_ERROR "dravo-tool chart read ${name}.pptx: exit ${rc}, stderr [${err}], output differs from the golden lines")
  endif()
endforeach()

# The chart part of a shape: caches from the data grid, not from the chart
# (the "007" category stays a text), read back by `chart read`.
set(shape [=[{"chart":{"kind":{"type":"bar","direction":"column","grouping":"clustered"},"series":[{"name":{"type":"ref","formula":"Sheet1!$B$1","cache":"Old"},"values":{"type":"ref","formula":"Sheet1!$B$2:$B$3","cache":[9,9]}}],"categories":{"type":"ref","formula":"Sheet1!$A$2:$A$3"}},"data":{"categories":["007","Q2"],"series":[{"name":"North","values":[1.5,null]}]}}]=])
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${shape}"
                COMMAND ${TOOL} chart write
                OUTPUT_FILE ${WORK}/chart-write.xml ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT "${err}" STREQUAL "")
  message(FATAL_ERROR "dravo-tool chart write: exit ${rc}, stderr [${err}]")
endif()
file(READ ${WORK}/chart-write.xml part)
string(FIND "${part}" [=[<c:cat><c:strRef><c:f>Sheet1!$A$2:$A$3</c:f><c:strCache><c:ptCount val="2"/><c:pt idx="0"><c:v>007</c:v></c:pt>]=] at)
if(at EQUAL -1)
  message(FATAL_ERROR "dravo-tool chart write: no category cache from the data in [${part}]")
endif()
execute_process(COMMAND ${TOOL} chart read - INPUT_FILE ${WORK}/chart-write.xml
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(want [=[{"part":"-","chart":{"kind":{"type":"bar","direction":"column","grouping":"clustered"},"series":[{"name":{"type":"ref","formula":"Sheet1!$B$1","cache":"North"},"values":{"type":"ref","formula":"Sheet1!$B$2:$B$3","cache":[1.5,null]}}],"categories":{"type":"ref","formula":"Sheet1!$A$2:$A$3","cache":["007","Q2"]},"axes":{"cat":{},"val":{"majorGridlines":true}}},"notes":[],"externalDataId":null}
]=])
if(NOT rc EQUAL 0 OR NOT "${out}" STREQUAL "${want}")
  message(FATAL_ERROR "dravo-tool chart read of the written part: exit ${rc}, [${out}] [${err}]")
endif()

# The workbook of a data grid: a package whose sheet holds the grid.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append [=[{"categories":["a","2"],"series":[{"name":"S","values":[2,null]}]}]=]
                COMMAND ${TOOL} chart workbook
                OUTPUT_FILE ${WORK}/chart-workbook.xlsx ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT "${err}" STREQUAL "")
  message(FATAL_ERROR "dravo-tool chart workbook: exit ${rc}, stderr [${err}]")
endif()
execute_process(COMMAND ${TOOL} package list ${WORK}/chart-workbook.xlsx
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
string(FIND "${listing}" "/xl/worksheets/sheet1.xml" at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "dravo-tool chart workbook: not a package with a sheet: [${listing}]")
endif()

# Bad JSON: the reader's message, exit 1, nothing written.
expect_run([=[{"categories":[1]}]=] "chart;workbook" ""
           "dravo-tool: invalid type: integer `1`, expected a string at line 1 column 16\n" 1)
expect_run([=[{"chart":{}}]=] "chart;write" "" "dravo-tool: missing field `kind` at line 1 column 11\n" 1)
expect_run("not json" "chart;write" "" "dravo-tool: expected ident at line 1 column 2\n" 1)
