# `dravo-tool json-read` on the chart's parts: every type reads its input by
# both ways of reading and prints the canonical form; failures print the
# exact message (with a position only in text reading) and exit with 1.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

expect_both(ChartKind [=[{"grouping":"stacked","type":"area"}]=] [=[{"type":"area","grouping":"stacked"}]=])
expect_both(Crosses [=[["at",4]]=] [=[{"type":"at","value":4.0}]=])
expect_both(TextSource [=[{"formula":"S!B1","type":"ref"}]=] [=[{"type":"ref","formula":"S!B1"}]=])
expect_both(DataRef [=[{"values":[1,"a",null],"type":"literal"}]=] [=[{"type":"literal","values":[1.0,"a",null]}]=])
expect_both(ChartValue [=["12"]=] [=["12"]=])
expect_both(ChartFill [=[{"type":"none","color":1}]=] [=[{"type":"none"}]=])
expect_both(AreaFill [=[{"type":"gradient","stops":[]}]=] [=[{"type":"gradient","stops":[],"angle":0.0}]=])
expect_both(ChartGradientStop [=[[1,{"kind":"auto"}]]=] [=[{"pos":1.0,"color":{"kind":"auto"}}]=])
expect_both(Axes [=[{"val":{},"cat":{}}]=] [=[{"cat":{},"val":{}}]=])
expect_both(Axis [=[{}]=] [=[{}]=])
expect_both(Legend [=[["bottom"]]=] [=[{"position":"bottom"}]=])
expect_both(ChartTitle [=[[]]=] [=[{}]=])
expect_both(ManualLayout [=[{"y":0,"x":1}]=] [=[{"x":1.0,"y":0.0}]=])
expect_both(DataTable [=[{"keys":true,"outline":false}]=] [=[{"outline":false,"keys":true}]=])
expect_both(UpDownBars [=[{"gapWidth":50}]=] [=[{"gapWidth":50}]=])
expect_both(Marker [=[["dot"]]=] [=[{"symbol":"dot"}]=])
expect_both(DataPoint [=[{"idx":0,"marker":null}]=] [=[{"idx":0}]=])
expect_both(LineFormat [=[[true]]=] [=[{"none":true}]=])
expect_both(ShapeFormat [=[{"shadow":false}]=] [=[{}]=])
expect_both(TextFormat [=[{"size":12}]=] [=[{"size":12.0}]=])

expect_run([[{"type":"literal","values":[true]}]] "json-read;DataRef" ""
           "data did not match any variant of untagged enum ChartValue at line 1 column 34\n" 1)
expect_run([[{"type":3}]] "json-read;ChartKind;--tree" "{\"type\":\"pie\"}\n" "" 0)
expect_run([[{"type":3}]] "json-read;ChartKind" ""
           "invalid type: integer `3`, expected variant identifier at line 1 column 10\n" 1)
expect_run([[{"type":"solid"}]] "json-read;ChartFill;--tree" "" "missing field `color`\n" 1)
