# `dravo-tool json-read` on theme, background and table-style types: the
# canonical form on stdout, exact messages (with a position only in text
# reading) on stderr, exit status.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

expect_run([[{"name":"N","id":"{X}"}]] "json-read;TableStyleDef" "{\"id\":\"{X}\",\"name\":\"N\",\"whole\":{}}\n" "" 0)
expect_run([[{"id":"{X}"}]] "json-read;TableStyleDef" "" "missing field `name` at line 1 column 12\n" 1)
expect_run([[{"id":"{X}"}]] "json-read;TableStyleDef;--tree" "" "missing field `name`\n" 1)
expect_run([=[[2,{"media":3}]]=] "json-read;Background;--tree" "{\"kind\":\"picture\",\"value\":{\"media\":3}}\n" "" 0)
expect_run([=[[2,{"media":3}]]=] "json-read;Background" ""
           "invalid type: integer `2`, expected variant identifier at line 1 column 2\n" 1)
expect_run([=[["T",["C",[]]]]=] "json-read;Theme" ""
           "invalid length 0, expected an array of length 12 at line 1 column 12\n" 1)
expect_run([=[{"kind":"custom","value":["T"]}]=] "json-read;ThemeChoice;--tree" ""
           "invalid length 1, expected struct Theme with 4 elements\n" 1)
expect_run([=[{"value":{"tint":0.5,"slot":"accent1"},"kind":"theme"}]=] "json-read;Color"
           "{\"kind\":\"theme\",\"value\":{\"slot\":\"accent1\",\"tint\":0.5}}\n" "" 0)
expect_run([=[["rgb","#ff0000"]]=] "json-read;Color" "{\"kind\":\"rgb\",\"value\":\"FF0000\"}\n" "" 0)
expect_run([=[{"kind":"rgb","value":"FF00G0"}]=] "json-read;Color;--tree" ""
           "invalid character in hex color \"FF00G0\"\n" 1)
expect_run([=[[1,{"kind":"auto"}]]=] "json-read;Fill;--tree" "{\"kind\":\"solid\",\"value\":{\"kind\":\"auto\"}}\n" "" 0)
