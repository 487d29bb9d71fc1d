# dravo-core: one reply line per request line, flushed; read failures as
# "bad_request" with the reader's message; readable requests answered by
# the core, in the object or the array form;
# an over-long line ends the run.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake)

expect_run("\n" "" "{\"err\":{\"code\":\"bad_request\",\"message\":\"EOF while parsing a value at line 1 column 0\"}}\n" "" 0)
expect_run("" "" "" "" 0)
expect_run("{\"type\":\"getMedia\",\"id\":4294967296}\n" ""
  "{\"err\":{\"code\":\"bad_request\",\"message\":\"invalid value: integer `4294967296`, expected u32\"}}\n" "" 0)
expect_run("{\"type\":\"undo\"}\n[\"documentState\"]" ""
  "{\"ok\":{\"type\":\"patch\",\"envelope\":{\"revision\":0,\"patch\":{\"slidesOrder\":null,\"slides\":[],\"deletedSlides\":[],\"idMap\":[],\"slideSize\":null,\"info\":null},\"canUndo\":false,\"canRedo\":false,\"dirty\":false}}}\n{\"ok\":{\"type\":\"documentState\",\"dirty\":false,\"revision\":0,\"name\":null}}\n" "" 0)
expect_run("{\"type\":\"openPptx\",\"name\":\"x\"}\r\n" ""
  "{\"err\":{\"code\":\"bad_request\",\"message\":\"missing field `bytesBase64`\"}}\n" "" 0)
expect_run("{\"type\":\"x\\\"\"}\n" ""
  "{\"err\":{\"code\":\"bad_request\",\"message\":\"unknown variant `x\\\"`, expected one of `apply`, `undo`, `redo`, `load`, `getPresentation`, `newPresentation`, `getMedia`, `openPptx`, `saveTheme`, `savePptx`, `recoverySnapshot`, `restoreRecovery`, `documentState`, `markSaved`, `shapePaths`, `getThemes`, `peekPresentation` at line 1 column 13\"}}\n" "" 0)
expect_run("{\"type\":\"undo\"}\n{\"type\":\"redo\",\"x\":[1,2,3]}\n" "--max-line-bytes;20"
  "{\"ok\":{\"type\":\"patch\",\"envelope\":{\"revision\":0,\"patch\":{\"slidesOrder\":null,\"slides\":[],\"deletedSlides\":[],\"idMap\":[],\"slideSize\":null,\"info\":null},\"canUndo\":false,\"canRedo\":false,\"dirty\":false}}}\n"
  "dravo-core: a request line is longer than 20 bytes\n" 1)
expect_run("" "--max-line-bytes;x" "" "dravo-core: --max-line-bytes takes a byte count\n" 1)
# A fresh core's answers to a media and a connector query.
expect_run("{\"type\":\"getMedia\",\"id\":4}\n{\"type\":\"shapePaths\",\"queries\":[{\"kind\":{\"kind\":\"connector\",\"value\":{\"kind\":\"elbow\"}},\"w\":100,\"h\":50}]}\n" ""
  "{\"err\":{\"code\":\"unknown_media\",\"message\":\"unknown media 4\"}}\n{\"ok\":{\"type\":\"shapePaths\",\"shapes\":[{\"paths\":[{\"fill\":false,\"stroke\":true,\"commands\":[{\"kind\":\"moveTo\",\"x\":0.0,\"y\":0.0},{\"kind\":\"lineTo\",\"x\":50.0,\"y\":0.0},{\"kind\":\"lineTo\",\"x\":50.0,\"y\":50.0},{\"kind\":\"lineTo\",\"x\":100.0,\"y\":50.0}],\"darken\":0.0}],\"sites\":[],\"textRect\":{\"l\":0.0,\"t\":0.0,\"r\":100.0,\"b\":50.0}}]}}\n" "" 0)
