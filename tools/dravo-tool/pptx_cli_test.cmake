# Runs `dravo-tool pptx shapes` on a corpus package (read in place): the
# shape tree of a slide with its warnings, and the errors of a part that is
# missing or has no shape tree, of a file that is no package, and of bad
# arguments.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake)

set(ole ${SHARED}/corpus/pptx/shp-access-ole-object.pptx)
expect_run("" "pptx;shapes;${ole};/ppt/slides/slide1.xml"
  "{\"shapes\":[],\"warnings\":[{\"code\":\"pptx.shape.graphicFrames\",\"params\":{},\"text\":\"graphic frames (diagrams, embedded objects) dropped\",\"count\":1}]}\n"
  "" 0)
expect_run("" "pptx;shapes;${ole};/ppt/slides/slide9.xml" "" "dravo-tool: no part /ppt/slides/slide9.xml\n" 1)
expect_run("" "pptx;shapes;${ole};/ppt/presentation.xml" ""
  "dravo-tool: no p:cSld/p:spTree in /ppt/presentation.xml\n" 1)
expect_run("" "pptx;shapes;${CMAKE_CURRENT_LIST_DIR}/pptx_cli_test.cmake;/ppt/slides/slide1.xml" ""
  "dravo-tool: zip error: not a zip archive (no end of central directory record)\n" 1)
expect_run("" "pptx;shapes;${ole}" "" "dravo-tool: usage: dravo-tool pptx shapes FILE PART\n" 1)
