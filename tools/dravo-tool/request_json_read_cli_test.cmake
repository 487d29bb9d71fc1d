# dravo-tool json-read Request and DravoCommand: the canonical dump, or the
# reader's message on stderr with exit 1.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cli_expect.cmake)

expect_run("{\"name\":\"a.pptx\",\"type\":\"openPptx\",\"bytesBase64\":\"AAAA\"}" "json-read;Request"
  "{\"type\":\"openPptx\",\"bytesBase64\":\"AAAA\",\"name\":\"a.pptx\"}\n" "" 0)
expect_run("[\"savePptx\",null,[null,90]]" "json-read;Request"
  "{\"type\":\"savePptx\",\"viewState\":{\"sorterZoom\":90}}\n" "" 0)
expect_run("{\"type\":5}" "json-read;Request" ""
  "invalid type: integer `5`, expected variant identifier at line 1 column 9\n" 1)
expect_run("{\"type\":\"getMedia\",\"id\":-0}" "json-read;Request" ""
  "invalid type: floating point `-0.0`, expected u32\n" 1)
# From a tree a request's tag is a name only.
expect_run("{\"type\":1}" "json-read;Request;--tree" ""
  "invalid type: integer `1`, expected variant identifier\n" 1)
expect_run("{\"type\":\"markSaved\",\"name\":\"x\"}" "json-read;Request;--tree"
  "{\"type\":\"markSaved\",\"name\":\"x\"}\n" "" 0)

expect_run("{\"toIndex\":2,\"id\":5,\"type\":3}" "json-read;DravoCommand;--tree"
  "{\"type\":\"moveSlide\",\"id\":5,\"toIndex\":2}\n" "" 0)
expect_run("[\"moveSlide\",1,2,3]" "json-read;DravoCommand;--tree" ""
  "invalid length 3, expected 2 elements in sequence\n" 1)
expect_run("{\"type\":-0}" "json-read;DravoCommand;--tree" ""
  "invalid type: floating point `-0.0`, expected variant identifier\n" 1)
expect_run("{\"type\":\"undo\"" "json-read;DravoCommand;--tree" ""
  "EOF while parsing an object at line 1 column 14\n" 1)
# Past 2^64 the request's number is a float, which no shape id takes.
expect_run("{\"type\":\"ungroup\",\"group\":18446744073709551616}" "json-read;DravoCommand" ""
  "invalid type: floating point `1.8446744073709552e+19`, expected u64\n" 1)
expect_run("[\"setShapeStyle\",[1],null]" "json-read;DravoCommand;--tree"
  "{\"type\":\"setShapeStyle\",\"shapes\":[1],\"fill\":null}\n" "" 0)
expect_run("[\"setGeometry\",[5],\"rect\",{},7]" "json-read;DravoCommand;--tree" ""
  "invalid length 4, expected 3 elements in sequence\n" 1)
# The patch records by name; null clears only where a member has three states.
expect_run("{\"fill\":null,\"vert\":null}" "json-read;TableCellPatch" "{\"fill\":null}\n" "" 0)
expect_run("{\"direction\":null,\"kind\":null}" "json-read;AnimationPatch" "{\"direction\":null}\n" "" 0)
expect_run("{\"start\":{\"shape\":-2,\"site\":0}}" "json-read;ConnectorPatch" ""
  "invalid value: integer `-2`, expected u64 at line 1 column 20\n" 1)
expect_run("{\"level\":null,\"bullet\":null}" "json-read;TextParagraphPatch" "{\"bullet\":null}\n" "" 0)
expect_run("[null,null,null,{\"alignment\":\"center\"}]" "json-read;PlaceholderPatch"
  "{\"paragraph\":{\"alignment\":\"center\"}}\n" "" 0)
expect_run("{\"shadow\":null,\"recolor\":null}" "json-read;PicturePatch" "{\"shadow\":null}\n" "" 0)
expect_run("{\"bookmarks\":[],\"loop\":null}" "json-read;MediaPatch" "{\"bookmarks\":[]}\n" "" 0)
# JsonValue keeps integers as written.
expect_run("[-0,18446744073709551616]" "json-read;JsonValue;--tree" "[-0,18446744073709551616]\n" "" 0)
