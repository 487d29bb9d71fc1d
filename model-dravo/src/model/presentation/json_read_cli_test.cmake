# `dravo-tool json-read` on the presentation-level records: the canonical
# form on stdout, exact messages (with a position only in text reading) on
# stderr, exit status.
include("${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/cli_expect.cmake")

expect_run([[{}]] "json-read;ViewProps"
           [[{"guides":[],"gridSpacing":76200,"snapToGrid":false,"snapToShapes":true,"showGrid":false,"showGuides":false,"showRuler":false,"lastView":"normal","sorterZoom":90,"restoredLeft":15620,"restoredTop":100000}
]] "" 0)
expect_run([[{"showType":{"kiosk":{}}}]] "json-read;ShowSettings;--tree"
           [[{"loop":false,"withoutNarration":false,"withoutAnimation":false,"useTimings":true,"showType":"kiosk","showScrollbar":true,"showMediaControls":true}
]] "" 0)
expect_run([[{"showType":{"kiosk":{}}}]] "json-read;ShowSettings" ""
           "invalid type: map, expected unit at line 1 column 21\n" 1)
expect_run([[{"kind":"body"}]] "json-read;PlaceholderDef" "" "missing field `transform` at line 1 column 15\n" 1)
expect_run([[{"kind":"body"}]] "json-read;PlaceholderDef;--tree" "" "missing field `transform`\n" 1)
expect_run([=[["x",[3,1]]]=] "json-read;Section" "{\"name\":\"x\",\"slideIds\":[3,1]}\n" "" 0)
expect_run([[{"date":{"value":{"format":3},"kind":"auto"}}]] "json-read;HeaderFooter"
           "{\"date\":{\"kind\":\"auto\",\"value\":{\"format\":3}}}\n" "" 0)

# A whole document with shapes on slides, master and a layout: its written
# form is the fixture itself, in both reading modes.
file(READ "${FIXTURE}" document)
string(STRIP "${document}" document)
expect_run("${document}" "json-read;PresentationData" "${document}\n" "" 0)
expect_run("${document}" "json-read;PresentationData;--tree" "${document}\n" "" 0)
