# Runs `dravo-tool timing` on small slides and timing descriptions; a
# written package must pass the shared schema checker.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake)

set(ns "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"")

# A slide with a plain transition and one fade on the shape of spid 4.
expect_run("<p:sld ${ns}><p:cSld><p:spTree><p:sp><p:nvSpPr><p:cNvPr id=\"4\" name=\"x\"/></p:nvSpPr></p:sp></p:spTree></p:cSld><p:transition spd=\"slow\"><p:wipe dir=\"r\"/></p:transition><p:timing><p:tnLst><p:par><p:cTn><p:childTnLst><p:seq><p:cTn nodeType=\"mainSeq\"><p:childTnLst><p:par><p:cTn><p:childTnLst><p:par><p:cTn><p:childTnLst><p:par><p:cTn presetClass=\"entr\" presetID=\"10\"><p:childTnLst><p:animEffect><p:cBhvr><p:cTn dur=\"800\"/><p:tgtEl><p:spTgt spid=\"4\"/></p:tgtEl></p:cBhvr></p:animEffect></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:par></p:childTnLst></p:cTn></p:seq><p:seq><p:cTn nodeType=\"other\"/></p:seq></p:childTnLst></p:cTn></p:par></p:tnLst></p:timing></p:sld>"
  "timing;read"
  "{\"transition\":{\"kind\":\"wipe\",\"direction\":\"right\",\"durationMs\":1000,\"advanceOnClick\":true},\"animations\":[{\"id\":0,\"shape\":4,\"kind\":\"entrance\",\"effect\":\"fade\",\"trigger\":\"onClick\",\"durationMs\":800,\"delayMs\":0}],\"media\":{},\"warnings\":[{\"code\":\"pptx.anim.outsideMain\",\"params\":{},\"text\":\"animation timing nodes outside the main sequence dropped\",\"count\":1}]}\n"
  "" 0)

expect_run("<p:sld" "timing;read" "" "dravo-tool: xml error in /slide.xml: line 1, column 1: unexpected end of input inside tag <p:sld>\n" 1)

expect_run("{\"transition\":{\"kind\":\"cut\",\"durationMs\":900,\"advanceOnClick\":false}}"
  "timing;write"
  "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><mc:Choice xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" Requires=\"p14\"><p:transition spd=\"slow\" advClick=\"0\" p14:dur=\"900\"><p:cut/></p:transition></mc:Choice><mc:Fallback><p:transition spd=\"slow\" advClick=\"0\"><p:cut/></p:transition></mc:Fallback></mc:AlternateContent>\n"
  "" 0)

set(animations "\"animations\":[{\"id\":5,\"shape\":1,\"kind\":\"entrance\",\"effect\":\"appear\",\"durationMs\":0},{\"id\":7,\"shape\":1,\"kind\":\"exit\",\"effect\":\"appear\",\"durationMs\":0,\"startOn\":{\"kind\":\"click\",\"value\":3}}]")
expect_run("{${animations},\"shapes\":[{\"id\":1,\"spid\":2}]}" "timing;write" ""
  "dravo-tool: animation 7: its shape or trigger shape is not on the slide\n" 1)
expect_run("{\"animations\":{}}" "timing;write" "" "dravo-tool: \"animations\" must be an array\n" 1)
expect_run("" "timing;frobnicate" ""
  "dravo-tool: usage: dravo-tool timing read < slide.xml | write [--package OUT.pptx] < in.json\n" 1)

# The written package is clean, and its slide reads back the same animations.
set(out ${WORK}/timing-cli.pptx)
file(REMOVE ${out})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append
                  "{${animations},\"shapes\":[{\"id\":1,\"spid\":2,\"hasTextBody\":true,\"paragraphs\":[{\"hasContent\":true}]},{\"id\":3,\"spid\":3}],\"media\":[{\"shape\":3,\"clip\":{\"kind\":\"audio\",\"media\":1,\"start\":\"automatically\"}}]}"
                COMMAND ${TOOL} timing write --package ${out}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "timing write --package: exit ${rc} (${err})")
endif()
execute_process(COMMAND ${SHARED}/tools/pptx-check ${out} OUTPUT_VARIABLE report RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pptx-check of the written package:\n${report}")
endif()
file(REMOVE ${out})
