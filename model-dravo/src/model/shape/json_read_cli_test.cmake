# `dravo-tool json-read` reads the text body, table and shape types and the
# two shape-kind choices from text and from a tree; the shape list of every
# kind (FIXTURE) comes back unchanged both ways. An expected error ending in
# a position is compared without it for the tree.
include("${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/cli_expect.cmake")

set(body [=[{"props":{"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"},"paragraphs":[]}]=])
set(line [=[{"fill":{"kind":"none"},"width":12700,"dash":"solid"}]=])
set(frame [=[{"x":0,"y":0,"w":1,"h":1}]=])

expect_read(TextBody [=[{}]=] "${body}" "")
expect_read(TextParagraph [=[[{"level":1}]]=] [=[{"props":{"level":1},"runs":[]}]=] "")
expect_read(TextRun [=[[{}]]=] "" "invalid length 1, expected struct TextRun with 4 elements at line 1 column 4")
expect_read(TextRun [=[{"text":"n","field":{"value":{"format":2},"kind":"dateTime"}}]=]
            [=[{"text":"n","field":{"kind":"dateTime","value":{"format":2}}}]=] "")
expect_read(Table [=[[[],[]]]=] "" "invalid length 2, expected struct Table with 5 elements at line 1 column 7")
expect_read(Table [=[{"rows":[[5]],"cols":[[7]],"cells":[[{"text":{},"covered":true}]]}]=]
            "{\"rows\":[{\"height\":5}],\"cols\":[{\"width\":7}],\"cells\":[[{\"text\":${body},\"covered\":true}]],\"look\":{}}" "")
expect_read(RowSpec [=[[]]=] "" "invalid length 0, expected struct RowSpec with 1 element at line 1 column 2")
expect_read(ColSpec [=[{"width":-3}]=] [=[{"width":-3}]=] "")
expect_read(TableLook [=[[true,false,true]]=] [=[{"firstRow":true,"lastRow":true}]=] "")
expect_read(TableCell [=[{"text":{},"borders":{"left":null}}]=] "{\"text\":${body}}" "")
expect_read(CellBorders [=[[null,null,null,{}]]=] "{\"bottom\":${line}}" "")
expect_read(Shape [=[{"transform":{}}]=] "" "missing field `x` at line 1 column 15")
expect_read(Shape [=[[7,"A"]]=] "" "invalid length 2, expected struct Shape with 14 elements at line 1 column 7")
expect_read(Shape "[7,\"A\",${frame},{\"kind\":\"group\",\"value\":{\"children\":[]}}]"
            "{\"id\":7,\"name\":\"A\",\"transform\":${frame},\"kind\":{\"kind\":\"group\",\"value\":{\"children\":[]}},\"fill\":{\"kind\":\"none\"},\"line\":${line}}" "")
expect_read(Shapes [=[ {}]=] "" "invalid type: map, expected a sequence at line 1 column 1")
expect_read(ShapeKind [=[{"kind":"auto","value":{"geometry":"rect","adjust":{"adj2":5,"adj1":3}}}]=]
            [=[{"kind":"auto","value":{"geometry":"rect","adjust":{"adj1":3,"adj2":5}}}]=] "")
expect_read(ShapeKind [=[{"kind":"Group","value":{}}]=] ""
            "unknown variant `Group`, expected one of `auto`, `picture`, `group`, `connector`, `table`, `chart`, `media` at line 1 column 15")
expect_read(NewShapeKind [=[{"kind":"auto","value":["rect"]}]=] ""
            "invalid type: sequence, expected struct variant NewShapeKind::Auto at line 1 column 23")
expect_read(NewShape [=[[-1]]=] "" "invalid length 2, expected struct NewShape with 13 elements at line 1 column 4")
expect_read(NewConnector [=[{"start":[-4,1]}]=] [=[{"kind":"straight","start":{"shape":-4,"site":1}}]=] "")
expect_read(NewAttach [=[{"shape":-1}]=] "" "missing field `site` at line 1 column 12")

file(READ "${FIXTURE}" fixture)
string(STRIP "${fixture}" fixture)
foreach(mode "" --tree)
  execute_process(COMMAND ${TOOL} json-read Shapes ${mode} INPUT_FILE "${FIXTURE}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(STRIP "${out}" out)
  if(NOT rc EQUAL 0 OR NOT "${out}" STREQUAL "${fixture}")
    message(FATAL_ERROR "json-read Shapes ${mode} of the fixture: rc ${rc}, stderr [${err}], output differs")
  endif()
endforeach()
