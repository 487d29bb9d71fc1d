# dravo-core: one reply line per request line, flushed; read failures as
# "bad_request" with the reader's message; readable requests not answered
# yet; an over-long line ends the run.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake)

expect_run("\n" "" "{\"err\":{\"code\":\"bad_request\",\"message\":\"EOF while parsing a value at line 1 column 0\"}}\n" "" 0)
expect_run("" "" "" "" 0)
expect_run("{\"type\":\"getMedia\",\"id\":4294967296}\n" ""
  "{\"err\":{\"code\":\"bad_request\",\"message\":\"invalid value: integer `4294967296`, expected u32\"}}\n" "" 0)
expect_run("{\"type\":\"undo\"}\n[\"getThemes\"]" ""
  "{\"err\":{\"code\":\"internal\",\"message\":\"not built yet: undo\"}}\n{\"err\":{\"code\":\"internal\",\"message\":\"not built yet: getThemes\"}}\n" "" 0)
expect_run("{\"type\":\"openPptx\",\"name\":\"x\"}\r\n" ""
  "{\"err\":{\"code\":\"bad_request\",\"message\":\"missing field `bytesBase64`\"}}\n" "" 0)
expect_run("{\"type\":\"x\\\"\"}\n" ""
  "{\"err\":{\"code\":\"bad_request\",\"message\":\"unknown variant `x\\\"`, expected one of `apply`, `undo`, `redo`, `load`, `getPresentation`, `newPresentation`, `getMedia`, `openPptx`, `saveTheme`, `savePptx`, `recoverySnapshot`, `restoreRecovery`, `documentState`, `markSaved`, `shapePaths`, `getThemes`, `peekPresentation` at line 1 column 13\"}}\n" "" 0)
expect_run("{\"type\":\"undo\"}\n{\"type\":\"redo\",\"x\":[1,2,3]}\n" "--max-line-bytes;20"
  "{\"err\":{\"code\":\"internal\",\"message\":\"not built yet: undo\"}}\n"
  "dravo-core: a request line is longer than 20 bytes\n" 1)
expect_run("" "--max-line-bytes;x" "" "dravo-core: --max-line-bytes takes a byte count\n" 1)
