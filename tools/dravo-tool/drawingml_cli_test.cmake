# dravo-tool drawingml: fragments read into model JSON with their warnings,
# model JSON written as DrawingML, and clear failures for bad input.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

set(usage "dravo-tool: usage: dravo-tool drawingml read KIND [--color-map BG1,TX1,BG2,TX2] [--size W H] [--default-style ID]
       dravo-tool drawingml write KIND [--color-map BG1,TX1,BG2,TX2] [--alpha A] [--group]
KIND: color, fill, line, xfrm, geometry, hlink, theme, text, table, tablestyles, txstyles, clrmap, background
")

# Reading, with the colour map and the frame size.
expect_run([[<a:schemeClr val="tx1"><a:lumMod val="60000"/><a:lumOff val="40000"/></a:schemeClr>]]
  "drawingml;read;color;--color-map;dark1,light1,dark2,light2"
  "{\"value\":{\"kind\":\"theme\",\"value\":{\"slot\":\"light1\",\"tint\":0.4}},\"warnings\":[]}\n" "" 0)
expect_run([[<a:hslClr/>]] "drawingml;read;color"
  "{\"value\":null,\"warnings\":[{\"code\":\"pptx.color.hsl\",\"params\":{},\"text\":\"HSL colors (a:hslClr) dropped\",\"count\":1}]}\n" "" 0)
expect_run([[<a:scrgbClr r="100000" g="0" b="50000"/>]] "drawingml;read;color"
  "{\"value\":{\"kind\":\"rgb\",\"value\":\"FF00BC\"},\"warnings\":[]}\n" "" 0)
expect_run([[<p:spPr><a:prstGeom prst="rect"/></p:spPr>]] "drawingml;read;fill" "{\"value\":null,\"warnings\":[]}\n" "" 0)
expect_run([[<p:spPr><a:custGeom><a:gdLst><a:gd name="a" fmla="*/ w 1 2"/></a:gdLst><a:pathLst><a:path><a:moveTo><a:pt x="a" y="vc"/></a:moveTo></a:path></a:pathLst></a:custGeom></p:spPr>]]
  "drawingml;read;geometry;--size;1000;500"
  "{\"value\":{\"geometry\":{\"custom\":{\"paths\":[{\"w\":1000.0,\"h\":500.0,\"fill\":true,\"stroke\":true,\"commands\":[{\"kind\":\"moveTo\",\"x\":500.0,\"y\":250.0}]}]}},\"adjust\":{}},\"warnings\":[]}\n" "" 0)
expect_run([[<a:ln cmpd="dbl"><a:headEnd type="arrow" len="lg"/></a:ln>]] "drawingml;read;line"
  "{\"value\":{\"line\":{\"fill\":{\"kind\":\"none\"},\"width\":12700,\"dash\":\"solid\",\"compound\":\"double\"},\"head\":{\"kind\":\"arrow\",\"width\":\"medium\",\"length\":\"large\"},\"tail\":{\"kind\":\"none\",\"width\":\"medium\",\"length\":\"medium\"}},\"warnings\":[]}\n" "" 0)
expect_run([[<p:xfrm rot="5400000" flipH="1"><a:off x="1" y="2"/><a:ext cx="3" cy="4"/></p:xfrm>]] "drawingml;read;xfrm"
  "{\"value\":{\"x\":1,\"y\":2,\"cx\":3,\"cy\":4,\"rot\":5400000,\"flipH\":true,\"flipV\":false},\"warnings\":[]}\n" "" 0)
expect_run([[<a:hlinkClick action="ppaction://hlinkshowjump?jump=nextslide" tooltip="Next"/>]] "drawingml;read;hlink"
  "{\"value\":{\"target\":{\"kind\":\"slide\",\"value\":{\"kind\":\"next\"}},\"tooltip\":\"Next\"},\"warnings\":[]}\n" "" 0)
# A theme part reads with the defaults it leaves out, and what the writer
# makes of that theme reads back the same.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append [[<a:theme name="T"/>]]
                COMMAND ${TOOL} drawingml read theme OUTPUT_VARIABLE read_out RESULT_VARIABLE rc)
string(FIND "${read_out}" "{\"value\":{\"name\":\"T\",\"colors\":{\"name\":\"Office\",\"colors\":[\"000000\"" at)
if(NOT rc EQUAL 0 OR NOT at EQUAL 0)
  message(FATAL_ERROR "drawingml read theme: exit ${rc}, output [${read_out}]")
endif()
string(REGEX REPLACE "^{\"value\":(.*),\"warnings\":\\[\\]}\n$" "\\1" theme_json "${read_out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${theme_json}"
                COMMAND ${TOOL} drawingml write theme OUTPUT_VARIABLE theme_xml RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "drawingml write theme: exit ${rc}")
endif()
expect_run("${theme_xml}" "drawingml;read;theme" "${read_out}" "" 0)

# Writing.
expect_run([[{"kind":"theme","value":{"slot":"accent1","tint":0.4}}]] "drawingml;write;color;--alpha;0.5"
  "<a:schemeClr val=\"accent1\"><a:lumMod val=\"60000\"/><a:lumOff val=\"40000\"/><a:alpha val=\"50000\"/></a:schemeClr>\n" "" 0)
expect_run([[{"kind":"theme","value":{"slot":"light1","tint":0}}]] "drawingml;write;color;--color-map;dark1,light1,dark2,light2"
  "<a:schemeClr val=\"tx1\"/>\n" "" 0)
expect_run([[{"line":{"fill":{"kind":"none"},"width":-1,"dash":"dot"},"head":{"kind":"oval","width":"small"}}]] "drawingml;write;line"
  "<a:ln w=\"0\"><a:noFill/><a:prstDash val=\"sysDot\"/><a:headEnd type=\"oval\" w=\"sm\"/></a:ln>\n" "" 0)
expect_run([[{"x":1,"y":2,"w":3,"h":4,"rotationDeg":-90}]] "drawingml;write;xfrm;--group"
  "<a:xfrm rot=\"16200000\"><a:off x=\"1\" y=\"2\"/><a:ext cx=\"3\" cy=\"4\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"3\" cy=\"4\"/></a:xfrm>\n" "" 0)
expect_run([[{"geometry":"roundRect","adjust":{"adj":5}}]] "drawingml;write;geometry"
  "<a:prstGeom prst=\"roundRect\"><a:avLst><a:gd name=\"adj\" fmla=\"val 5\"/></a:avLst></a:prstGeom>\n" "" 0)
expect_run([[{"kind":"solid","value":{"kind":"rgb","value":"0a0b0c"}}]] "drawingml;write;fill"
  "<a:solidFill><a:srgbClr val=\"0A0B0C\"/></a:solidFill>\n" "" 0)
expect_run([[{"rid":"rId3","tooltip":"t"}]] "drawingml;write;hlink" "<a:hlinkClick r:id=\"rId3\" tooltip=\"t\"/>\n" "" 0)

# Text bodies, tables and the master pieces.
set(default_body "\"props\":{\"anchor\":\"top\",\"wrap\":true,\"insets\":{\"left\":91440,\"top\":45720,\"right\":91440,\"bottom\":45720},\"autofit\":\"none\"}")
expect_run([[<p:txBody><a:bodyPr numCol="40"/><a:lstStyle><a:lvl1pPr/></a:lstStyle><a:p><a:r><a:rPr sz="1800"/><a:t>Hel</a:t></a:r><a:r><a:rPr sz="1800"/><a:t>lo</a:t></a:r><a:br><a:rPr sz="1800"/></a:br></a:p></p:txBody>]]
  "drawingml;read;text"
  "{\"value\":{\"props\":{\"anchor\":\"top\",\"wrap\":true,\"insets\":{\"left\":91440,\"top\":45720,\"right\":91440,\"bottom\":45720},\"autofit\":\"none\",\"columns\":16},\"paragraphs\":[{\"runs\":[{\"props\":{\"size\":1800},\"text\":\"Hello\\n\"}]}]},\"warnings\":[{\"code\":\"pptx.text.listStyles\",\"params\":{},\"text\":\"shape list styles (a:lstStyle) dropped\",\"count\":1}]}\n" "" 0)
expect_run([[{"props":{"anchor":"middle"},"paragraphs":[{"runs":[{"text":"A\nB","props":{"size":1800,"font":{"kind":"theme","value":"minorEastAsian"}}},{"text":"l","hyperlink":{"target":{"kind":"url","value":"https://x"}}}]}]}]]
  "drawingml;write;text"
  "<p:txBody><a:bodyPr wrap=\"square\" lIns=\"91440\" tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" rtlCol=\"0\" anchor=\"ctr\"><a:noAutofit/></a:bodyPr><a:lstStyle/><a:p><a:r><a:rPr sz=\"1800\"><a:latin typeface=\"+mn-ea\"/></a:rPr><a:t>A</a:t></a:r><a:br><a:rPr sz=\"1800\"><a:latin typeface=\"+mn-ea\"/></a:rPr></a:br><a:r><a:rPr sz=\"1800\"><a:latin typeface=\"+mn-ea\"/></a:rPr><a:t>B</a:t></a:r><a:r><a:rPr><a:hlinkClick r:id=\"rId1\"/></a:rPr><a:t>l</a:t></a:r></a:p></p:txBody>\n" "" 0)
expect_run([[<a:tbl><a:tblGrid><a:gridCol w="10"/><a:gridCol w="20"/></a:tblGrid><a:tr h="5"><a:tc gridSpan="2"/><a:tc hMerge="1"/><a:tc/></a:tr></a:tbl>]]
  "drawingml;read;table;--default-style;{X}"
  "{\"value\":{\"rows\":[{\"height\":5}],\"cols\":[{\"width\":10},{\"width\":20}],\"cells\":[[{\"text\":{${default_body},\"paragraphs\":[{\"runs\":[]}]},\"colSpan\":2},{\"text\":{${default_body},\"paragraphs\":[{\"runs\":[]}]},\"covered\":true}]],\"styleId\":\"{X}\",\"look\":{}},\"warnings\":[{\"code\":\"pptx.table.beyondGrid\",\"params\":{},\"text\":\"table cells beyond the grid dropped\",\"count\":1}]}\n" "" 0)
expect_run([[<a:tbl><a:tblGrid/></a:tbl>]] "drawingml;read;table"
  "{\"value\":null,\"warnings\":[{\"code\":\"pptx.table.empty\",\"params\":{},\"text\":\"empty table dropped\",\"count\":1}]}\n" "" 0)
expect_run([=[{"rows":[{"height":5}],"cols":[{"width":10}],"cells":[[{"text":{"paragraphs":[]}}]]}]=] "drawingml;write;table"
  "<a:tbl><a:tblPr><a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId></a:tblPr><a:tblGrid><a:gridCol w=\"10\"/></a:tblGrid><a:tr h=\"5\"><a:tc><a:txBody><a:bodyPr/><a:lstStyle/><a:p/></a:txBody><a:tcPr></a:tcPr></a:tc></a:tr></a:tbl>\n" "" 0)
expect_run([[<a:tblStyleLst><a:tblStyle styleId="{S}" styleName="S"><a:tblBg><a:fillRef idx="2"><a:schemeClr val="accent1"/></a:fillRef></a:tblBg><a:foo/></a:tblStyle></a:tblStyleLst>]]
  "drawingml;read;tablestyles"
  "{\"value\":[{\"id\":\"{S}\",\"name\":\"S\",\"whole\":{},\"background\":{\"kind\":\"solid\",\"value\":{\"kind\":\"theme\",\"value\":{\"slot\":\"accent1\",\"tint\":0.27}}}}],\"warnings\":[{\"code\":\"pptx.tableStyle.partDropped\",\"params\":{\"part\":\"foo\"},\"text\":\"table style part foo dropped\",\"count\":1}]}\n" "" 0)
expect_run([=[[{"id":"{S}","name":"S"}]]=] "drawingml;write;tablestyles"
  "<a:tblStyleLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"><a:tblStyle styleId=\"{S}\" styleName=\"S\"><a:wholeTbl><a:tcStyle></a:tcStyle></a:wholeTbl></a:tblStyle></a:tblStyleLst>\n" "" 0)
expect_run([[<p:clrMap bg1="dk1" tx1="lt1"/>]] "drawingml;read;clrmap"
  "{\"value\":{\"bg1\":\"dark1\",\"tx1\":\"light1\",\"bg2\":\"light2\",\"tx2\":\"dark2\"},\"warnings\":[]}\n" "" 0)
expect_run([[{"bg1":"light1","tx1":"dark1","bg2":"accent1","tx2":"dark2"}]] "drawingml;write;clrmap"
  "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"accent1\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>\n" "" 0)
expect_run([[<p:bg><p:bgPr><a:pattFill prst="weave"/></p:bgPr></p:bg>]] "drawingml;read;background"
  "{\"value\":{\"kind\":\"pattern\",\"value\":{\"preset\":\"weave\",\"fg\":{\"kind\":\"rgb\",\"value\":\"000000\"},\"bg\":{\"kind\":\"rgb\",\"value\":\"FFFFFF\"}}},\"warnings\":[{\"code\":\"pptx.background.pattern\",\"params\":{\"preset\":\"weave\"},\"text\":\"background pattern weave drawn as 50 %\",\"count\":1}]}\n" "" 0)
expect_run([[{"kind":"style","value":{"index":1002,"color":{"kind":"rgb","value":"010203"}}}]] "drawingml;write;background"
  "<p:bg><p:bgRef idx=\"1002\"><a:srgbClr val=\"010203\"/></p:bgRef></p:bg>\n" "" 0)
# Text styles written and read back give the same JSON.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append [[<p:txStyles><p:bodyStyle><a:lvl1pPr marL="5"><a:defRPr sz="3000"/></a:lvl1pPr><a:lvl3pPr algn="r"/></p:bodyStyle></p:txStyles>]]
                COMMAND ${TOOL} drawingml read txstyles OUTPUT_VARIABLE styles_out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "drawingml read txstyles: exit ${rc}")
endif()
string(REGEX REPLACE "^{\"value\":(.*),\"warnings\":\\[\\]}\n$" "\\1" styles_json "${styles_out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${styles_json}"
                COMMAND ${TOOL} drawingml write txstyles OUTPUT_VARIABLE styles_xml RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "drawingml write txstyles: exit ${rc}")
endif()
expect_run("${styles_xml}" "drawingml;read;txstyles" "${styles_out}" "" 0)

# Bad input and arguments.
expect_run("<a:bad" "drawingml;read;fill" ""
  "dravo-tool: xml error in <stdin>: line 1, column 1: unexpected end of input inside tag <a:bad>\n" 1)
expect_run("" "drawingml;read;color" "" "dravo-tool: malformed <stdin>: no root element\n" 1)
expect_run([[<a:theme><a:x></a:theme>]] "drawingml;read;theme" "" "dravo-tool: xml error in <stdin>: line 1, column 15: end tag </a:theme> does not match the open element <a:x>\n" 1)
expect_run([[{"kind":"nope"}]] "drawingml;write;color" ""
  "dravo-tool: unknown variant `nope`, expected one of `auto`, `rgb`, `theme` at line 1 column 14\n" 1)
expect_run("" "drawingml;read;frob" "" "dravo-tool: unknown kind `frob` (KIND: color, fill, line, xfrm, geometry, hlink, theme, text, table, tablestyles, txstyles, clrmap, background)\n" 1)
expect_run("" "drawingml;read;color;--color-map;dark1,light1" ""
  "dravo-tool: --color-map takes four slots: BG1,TX1,BG2,TX2\n" 1)
expect_run("" "drawingml;read;color;--color-map;dark1,light1,dark2,sky" ""
  "dravo-tool: unknown colour slot `sky` in --color-map\n" 1)
expect_run("" "drawingml;read;geometry;--size;1;x" "" "dravo-tool: bad --size `1 x`\n" 1)
expect_run("" "drawingml" "" "${usage}" 1)
expect_run([[{"bg1":"dark1"}]] "drawingml;write;clrmap" "" "dravo-tool: missing field `tx1` at line 1 column 15\n" 1)
expect_run([[<p:txBody><a:p>]] "drawingml;read;text" ""
  "dravo-tool: malformed <stdin>: no root element\n" 1)
expect_run("" "drawingml;write;table;--default-style;{X}" "" "dravo-tool: unexpected argument `--default-style`\nusage: dravo-tool drawingml read KIND [--color-map BG1,TX1,BG2,TX2] [--size W H] [--default-style ID]
       dravo-tool drawingml write KIND [--color-map BG1,TX1,BG2,TX2] [--alpha A] [--group]
KIND: color, fill, line, xfrm, geometry, hlink, theme, text, table, tablestyles, txstyles, clrmap, background\n" 1)
