# `dravo-tool json-read` reads the connector, link, picture, slide-background
# and text property types, and the choices and names they use, from text and
# from a tree. An expected error ending in a position is compared without it
# for the tree.
include("${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/cli_expect.cmake")

# The same input read differently by the two ways.
function(expect_text_tree type input text_out text_err tree_out tree_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${input}" COMMAND ${TOOL} json-read ${type}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  string(STRIP "${err}" err)
  if(NOT "${out}" STREQUAL "${text_out}" OR NOT "${err}" STREQUAL "${text_err}")
    message(FATAL_ERROR "json-read ${type} of [${input}]: stdout [${out}] stderr [${err}]")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${input}" COMMAND ${TOOL} json-read ${type} --tree
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  string(STRIP "${err}" err)
  if(NOT "${out}" STREQUAL "${tree_out}" OR NOT "${err}" STREQUAL "${tree_err}")
    message(FATAL_ERROR "json-read ${type} --tree of [${input}]: stdout [${out}] stderr [${err}]")
  endif()
endfunction()

set(plain_end [=[{"kind":"none","width":"medium","length":"medium"}]=])
expect_read(Connector [=[["elbow",3,null,[4,1]]]=] [=[{"kind":"elbow","bends":3,"end":{"shape":4,"site":1}}]=] "")
expect_read(Connector [=[{"bends":256}]=] "" "invalid value: integer `256`, expected u8 at line 1 column 12")
expect_read(Attach [=[[7]]=] "" "invalid length 1, expected struct Attach with 2 elements at line 1 column 3")
expect_read(ArrowEnd [=[{}]=] "${plain_end}" "")
expect_read(ConnectorKind [=["curved"]=] [=["curved"]=] "")
expect_read(ArrowKind [=["Triangle"]=] ""
            "unknown variant `Triangle`, expected one of `none`, `triangle`, `stealth`, `diamond`, `oval`, `arrow` at line 1 column 10")
expect_read(ArrowSize [=[{"large":null}]=] [=["large"]=] "")

expect_read(Hyperlink [=[[{"kind":"endShow"}]]=] [=[{"target":{"kind":"endShow"}}]=] "")
expect_read(Hyperlink [=[[]]=] "" "invalid length 0, expected struct Hyperlink with 2 elements at line 1 column 2")
expect_read(LinkTarget [=[{"value":{"kind":"first"},"kind":"slide"}]=] [=[{"kind":"slide","value":{"kind":"first"}}]=] "")
expect_read(LinkTarget [=[{"kind":"url"}]=] "" "missing field `value` at line 1 column 14")
expect_read(SlideRef [=[{"kind":"id","value":-1}]=] "" "invalid value: integer `-1`, expected u64 at line 1 column 23")

expect_read(PictureProps [=[{"crop":[0.1]}]=] [=[{"crop":{"left":0.1,"top":0.0,"right":0.0,"bottom":0.0}}]=] "")
expect_read(Crop [=[[]]=] [=[{"left":0.0,"top":0.0,"right":0.0,"bottom":0.0}]=] "")
expect_read(Shadow [=[[{"kind":"auto"},1,2,3]]=] "" "invalid length 4, expected struct Shadow with 5 elements at line 1 column 23")
expect_read(Recolor [=[{"kind":"duotone","value":{"dark":"#1f3864","light":"FFFFFF"}}]=]
            [=[{"kind":"duotone","value":{"dark":"1F3864","light":"FFFFFF"}}]=] "")

expect_read(SlideBackground [=[null]=] "null" "")
expect_read(SlideBackground [=[{"kind":"none"}]=] [=[{"kind":"fill","value":{"kind":"none"}}]=] "")
expect_read(SlideBackground [=[[1,{"index":2,"color":{"kind":"auto"}}]]=]
            [=[{"kind":"style","value":{"index":2,"color":{"kind":"auto"}}}]=] "")
expect_read(SlideBackground [=[{"kind":"style","value":{"index":1}}]=] ""
            "data did not match any variant of untagged enum Either at line 1 column 36")
expect_read(AlignMode [=["centerh"]=] ""
            "unknown variant `centerh`, expected one of `left`, `centerH`, `right`, `top`, `centerV`, `bottom` at line 1 column 9")
expect_text_tree(AlignMode [=[{"top":{}}]=] "" "invalid type: map, expected unit at line 1 column 7" [=["top"]=] "")
expect_read(DistributeAxis [=["diagonal"]=] ""
            "unknown variant `diagonal`, expected `horizontal` or `vertical` at line 1 column 10")

set(default_body [=[{"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"}]=])
expect_read(BodyProps [=[[]]=] "${default_body}" "")
expect_read(Insets [=[[1,2,3]]=] "" "invalid length 3, expected struct Insets with 4 elements at line 1 column 7")
expect_read(TextAnchor [=["center"]=] "" "unknown variant `center`, expected one of `top`, `middle`, `bottom` at line 1 column 8")
expect_read(TextVert [=["stacked"]=] [=["stacked"]=] "")
expect_read(Autofit [=["shrink"]=] [=["shrink"]=] "")
expect_read(RunProperties [=[{"rtl":true,"bold":false,"bold2":1}]=] [=[{"bold":false,"rtl":true}]=] "")
expect_read(Underline [=["Single"]=] ""
            "unknown variant `Single`, expected one of `none`, `single`, `double`, `dotted`, `dashed`, `wavy`, `words` at line 1 column 8")
expect_read(VerticalAlign [=[{"subscript":null}]=] [=["subscript"]=] "")
expect_read(FontFace [=[["theme","majorLatin"]]=] [=[{"kind":"theme","value":"majorLatin"}]=] "")
expect_read(TextParagraphProps [=[{"level":0,"alignment":null}]=] "{}" "")
expect_read(Alignment [=["Centre"]=] "" "unknown variant `Centre`, expected one of `left`, `center`, `right`, `justify` at line 1 column 8")
expect_read(AutoNumScheme [=["romanUcPeriod"]=] [=["romanUcPeriod"]=] "")
expect_read(Bullet [=[["none"]]=] "" "invalid length 1, expected adjacently tagged enum Bullet at line 1 column 8")
expect_read(TextSpacing [=[{"kind":"Points","value":1200}]=] ""
            "unknown variant `Points`, expected `percent` or `points` at line 1 column 16")
