# `dravo-tool json-read` reads the chart's series, labels, trendlines, error
# bars, the chart record and the chart shape, both from text and from a tree.
include("${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/cli_expect.cmake")

set(pie [=[{"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}}}]=])
expect_read(Chart [=[{"kind": {"type": "pie"}}]=] "${pie}" "")
expect_read(Chart [=[[]]=] "" "invalid length 1, expected struct Chart with 25 elements at line 1 column 2")
expect_read(Chart [=[[null]]=] "" "invalid length 1, expected struct Chart with 25 elements at line 1 column 6")
expect_read(ChartShape [=[{"chart":{"kind":{"type":"pie"}},"data":[[],[]],"workbook":7}]=]
            "{\"chart\":${pie},\"data\":{\"categories\":[],\"series\":[]},\"workbook\":7}" "")
expect_read(ChartData [=[{"categories":["a"],"series":[["S",[1,null]]]}]=]
            [=[{"categories":["a"],"series":[{"name":"S","values":[1.0,null]}]}]=] "")
expect_read(ChartSeriesData [=[{"values":[]}]=] "" "missing field `name` at line 1 column 13")
expect_read(Series [=[{"values":{"type":"literal","values":[]},"axis":"secondary","dataPoints":[]}]=]
            [=[{"values":{"type":"literal","values":[]},"axis":"secondary"}]=] "")
expect_read(DataLabels [=[{"points":[{"idx":2}],"showValue":true}]=] [=[{"showValue":true,"points":[{"idx":2}]}]=] "")
expect_read(PointLabel [=[[]]=] "" "invalid length 0, expected struct PointLabel with 11 elements at line 1 column 2")
expect_read(Trendline [=[{"kind":["polynomial",3]}]=] [=[{"kind":{"type":"polynomial","order":3}}]=] "")
expect_read(ErrorBars [=[{"amount":{"type":"stdErr"}}]=] [=[{"barType":"both","amount":{"type":"stdErr"}}]=] "")
expect_read(ErrorAmount [=[{"type":"fixedVal"}]=] ""
            "unknown variant `fixedVal`, expected one of `fixed`, `percentage`, `stdDev`, `stdErr`, `custom` at line 1 column 19")
expect_read(AxisGroup [=["Secondary"]=] "" "unknown variant `Secondary`, expected `primary` or `secondary` at line 1 column 11")
expect_read(LabelPosition [=[{"top":null}]=] [=["top"]=] "")
expect_read(ErrorBarType [=["minus"]=] [=["minus"]=] "")
expect_read(DisplayBlanksAs [=["span"]=] [=["span"]=] "")
expect_read(TrendlineKind [=[{"type":"movingAverage","period":2}]=] [=[{"type":"movingAverage","period":2}]=] "")

# The fixture that sets every member of every chart record comes back as it is.
file(READ ${FIXTURE} full)
string(STRIP "${full}" full)
foreach(mode "" --tree)
  execute_process(COMMAND ${TOOL} json-read ChartShape ${mode} INPUT_FILE ${FIXTURE}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(STRIP "${out}" out)
  if(NOT rc EQUAL 0 OR NOT "${out}" STREQUAL "${full}")
    message(FATAL_ERROR "json-read ChartShape ${mode} of the full fixture: rc ${rc} stderr [${err}]")
  endif()
endforeach()
