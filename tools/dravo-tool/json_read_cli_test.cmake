# Runs `dravo-tool json-read` as a user would: canonical output, exact
# messages with and without positions, exit status.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake")

expect_run([[{"cy":2,"cx":1,"zoom":100}]] "json-read;SampleSize" "{\"cx\":1,\"cy\":2}\n" "" 0)
expect_run([[{"cx":1}]] "json-read;SampleSize" "" "missing field `cy` at line 1 column 8\n" 1)
expect_run([[{"cx":1}]] "json-read;SampleSize;--tree" "" "missing field `cy`\n" 1)
expect_run([[[1,2]] "json-read;JsonValue" "" "EOF while parsing a list at line 1 column 4\n" 1)
expect_run([=[{"b":1e2,"a":[-0,18446744073709551616],"b":null}]=] "json-read;JsonValue"
           "{\"b\":100.0,\"a\":[-0,18446744073709551616],\"b\":null}\n" "" 0)
expect_run([=[[2,{"slot":"top","tint":1}]]=] "json-read;SampleColor;--tree"
           "{\"kind\":\"theme\",\"value\":{\"slot\":\"top\",\"tint\":1.0}}\n" "" 0)
expect_run([=[[2,{"slot":"top","tint":1}]]=] "json-read;SampleColor" ""
           "invalid type: integer `2`, expected variant identifier at line 1 column 2\n" 1)
expect_run("" "json-read" "" "dravo-tool: usage: dravo-tool json-read TYPE [--tree]\n" 1)
