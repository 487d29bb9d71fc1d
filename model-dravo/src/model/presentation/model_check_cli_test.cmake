# dravo-tool model new and model check: the new document as one line of
# JSON, and the load check of a document file with its exit status (0 ok,
# 1 a fault, printed as the check's message, 2 unreadable input).
include("${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/cli_expect.cmake")

# Writes `text` to WORK/name and checks it: stdout, stderr and exit status.
function(expect_check name text want_out want_err want_rc)
  set(path "${WORK}/${name}")
  file(WRITE "${path}" "${text}")
  expect_run("" "model;check;${path}" "${want_out}" "${want_err}" ${want_rc})
endfunction()

# The new document: one line, slide 1 with "Title 2" and "Subtitle 3".
execute_process(COMMAND ${TOOL} model new OUTPUT_VARIABLE new ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "dravo-tool model new: exit ${rc}, stderr [${err}]")
endif()
string(REGEX MATCHALL "\n" lines "${new}")
list(LENGTH lines line_count)
if(NOT line_count EQUAL 1 OR NOT new MATCHES "\n$")
  message(FATAL_ERROR "dravo-tool model new: not one line: [${new}]")
endif()
foreach(part
    [[{"slideSize":{"width":12192000,"height":6858000},"slides":[{"id":1,"layout":"title","shapes":[{"id":2,"name":"Title 2",]]
    [[{"id":3,"name":"Subtitle 3",]]
    [["layouts":[{"kind":"title",]]
    [[{"kind":"verticalTitleText",]]
    [["media":[]}]])
  string(FIND "${new}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "dravo-tool model new: output lacks [${part}]")
  endif()
endforeach()
string(REGEX MATCHALL [["kind":"[A-Za-z:]+","placeholders"]] layout_kinds "${new}")
list(LENGTH layout_kinds layout_count)
if(NOT layout_count EQUAL 11)
  message(FATAL_ERROR "dravo-tool model new: ${layout_count} layouts, expected 11")
endif()
# Read back as the document record it is written the same, and it passes
# the load check.
string(STRIP "${new}" new_line)
expect_run("${new_line}" "json-read;PresentationData" "${new}" "" 0)
expect_check(new.json "${new_line}" "ok\n" "" 0)
expect_run("" "model;new;x" "" "dravo-tool: usage: dravo-tool model new\n" 1)

# Faults of crafted documents, as the document core would refuse them.
expect_check(bare.json "{}" "ok\n" "" 0)
expect_check(missing_design.json
  [[{"slides":[{"id":1,"layout":"blank"},{"id":2,"layout":"blank"},{"id":3,"layout":"title","design":5}]}]]
  "invalid layouts: slide 3 uses the missing design 5\n" "" 1)
expect_check(missing_layout.json [[{"slides":[{"id":2,"layout":"custom:Photo"}]}]]
  "invalid layouts: slide 2 uses the missing layout custom:Photo\n" "" 1)
expect_check(twice.json [[{"layouts":[{"kind":"blank"},{"kind":"blank"}]}]]
  "invalid layouts: layout blank is listed twice\n" "" 1)
expect_check(transition.json
  [[{"slides":[{"id":1,"layout":"blank","transition":{"kind":"fade","direction":"left","durationMs":500}}]}]]
  "invalid slide NodeId(1): direction Left does not apply to transition Fade\n" "" 1)
expect_check(sections.json [[{"slides":[{"id":1,"layout":"blank"}],"sections":[{"name":"A","slideIds":[]}]}]]
  "invalid sections: sections must hold every slide once, in slide order\n" "" 1)
expect_check(repeated_id.json [[{"slides":[{"id":1,"layout":"blank"},{"id":1,"layout":"blank"}]}]]
  "node id 1 is used twice\n" "" 1)
expect_check(top_id.json [[{"slides":[{"id":9007199254740991,"layout":"blank"}]}]] "ok\n" "" 0)
expect_check(above_id.json [[{"slides":[{"id":18446744073709551615,"layout":"blank"}]}]]
  "node id 18446744073709551615 is above 9007199254740991\n" "" 1)

# Unreadable input: the reader's message on stderr, exit 2.
expect_check(trailing.json "{} x" "" "dravo-tool: trailing characters at line 1 column 4\n" 2)
expect_check(bad_member.json [[{"slides":null}]]
  "" "dravo-tool: invalid type: null, expected a sequence at line 1 column 14\n" 2)
expect_run("" "model;check;${WORK}/no-such-file.json" ""
  "dravo-tool: cannot open ${WORK}/no-such-file.json: No such file or directory\n" 2)
expect_run("" "model;check" "" "dravo-tool: usage: dravo-tool model check FILE.json\n" 2)
