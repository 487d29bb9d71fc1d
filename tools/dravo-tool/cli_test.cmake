# Runs dravo-tool as a user would and checks its output and exit status.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

expect_run("ABC" "base64;encode" "QUJD" "" 0)
expect_run("QUI=" "base64;decode" "AB" "" 0)
expect_run("QUJDRA-_" "base64;decode" "" "dravo-tool: invalid base64 character at offset 6\n" 1)
expect_run("QQ=" "base64;decode" "" "dravo-tool: base64 length 3 is not a multiple of 4\n" 1)
expect_run("" "base64" "" "dravo-tool: usage: dravo-tool base64 encode|decode\n" 1)
expect_run("" "color;tint;4472C4;0.8" "DAE3F3\n" "" 0)
expect_run("" "color;tint;#ffffff;-0.5" "808080\n" "" 0)
expect_run("" "color;tint;4472C4;x" "" "dravo-tool: tint is not a finite number: x\n" 1)
expect_run("" "nosuch" "" "dravo-tool: unknown command `nosuch` (see dravo-tool --help)\n" 1)
