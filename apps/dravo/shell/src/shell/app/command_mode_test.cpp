/*
 * Feeds whole inputs to the command mode through string streams and compares the reply lines,
 * their order and the exit status. Errors appear at three levels: those of the line itself carry a
 * line number, those of the command handler do not, and those of a dispatched request sit inside
 * an "ok" reply.
 */
#include "shell/app/command_mode.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace dravo::shell {
namespace {

// Each call is a complete run with its own handler and no scripted dialogs. The error stream is
// dropped, so a failed setup shows only as status and missing lines.
std::vector<std::string> run_lines(const std::string& input, int* status = nullptr) {
  std::istringstream in(input);
  std::ostringstream out, err;
  int rc = run_command_mode(in, out, err, {});
  if (status) *status = rc;
  std::vector<std::string> lines;
  std::istringstream split(out.str());
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  return lines;
}

// The last call leaves "args" out and must get the same reply as the first, which passes an empty
// object.
TEST(CommandMode, OneReplyPerLineInOrder) {
  int status = -1;
  auto lines = run_lines(
      R"({"label":"main","command":"ping","args":{}})"
      "\n"
      R"({"label":"main","command":"dispatch","args":{"request":"{\"type\":\"documentState\"}"}})"
      "\n"
      R"({"label":"main","command":"ping"})"
      "\n",
      &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"ok":"Corvane Dravo 3.14159.0"})");
  EXPECT_EQ(lines[1], R"({"ok":"{\"ok\":{\"type\":\"documentState\",\"dirty\":false,\"revision\":0,\"name\":null}}"})");
  EXPECT_EQ(lines[2], R"({"ok":"Corvane Dravo 3.14159.0"})");
}

// The first call is refused for its label before its request is looked at. The second label may
// dispatch, so its broken request gets as far as the request parser, whose error comes back as a
// successful command's value.
TEST(CommandMode, GrantsFollowEachLinesLabel) {
  auto lines = run_lines(
      R"({"label":"audience","command":"dispatch","args":{"request":"{\"type\":\"documentState\"}"}})"
      "\n"
      R"({"label":"doc-2","command":"dispatch","args":{"request":"{\"type\":"}})"
      "\n"
      R"({"label":"main","command":"print_webview","args":{}})"
      "\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"err":"command dispatch is not allowed in window audience"})");
  EXPECT_TRUE(lines[1].starts_with(R"({"ok":"{\"err\":{\"code\":\"bad_request\")")) << lines[1];
  EXPECT_EQ(lines[2], R"({"err":"print_webview: no window in command mode"})");
}

// Seven lines go in: the empty one is number 6 and gets its own error, and the last has no line
// end but is still answered. The fifth is a well-formed call that lacks a key of its command, so
// its error names no line.
TEST(CommandMode, BadLinesGetAnErrorAndTheNextStillAnswers) {
  auto lines = run_lines(
      "not json\n"
      "[1,2]\n"
      R"({"command":"ping"})"
      "\n"
      R"({"label":"main","command":"ping","args":5})"
      "\n"
      R"({"label":"main","command":"dispatch","args":{}})"
      "\n"
      "\n"
      R"({"label":"main","command":"ping","args":{}})");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_TRUE(lines[0].starts_with(R"({"err":"line 1: the line is not JSON: )")) << lines[0];
  EXPECT_EQ(lines[1], R"({"err":"line 2: the line is not a JSON object"})");
  EXPECT_EQ(lines[2], R"({"err":"line 3: the call has no \"label\" string"})");
  EXPECT_EQ(lines[3], R"({"err":"line 4: the call's \"args\" is not an object"})");
  EXPECT_EQ(lines[4], R"({"err":"command dispatch missing required key request"})");
  EXPECT_TRUE(lines[5].starts_with(R"({"err":"line 6: the line is not JSON: )")) << lines[5];
  EXPECT_EQ(lines[6], R"({"ok":"Corvane Dravo 3.14159.0"})");
}

TEST(CommandMode, EachLabelIsASessionOfItsOwn) {
  auto lines = run_lines(
      R"({"label":"main","command":"set_close_guard","args":{"on":true}})"
      "\n"
      R"({"label":"doc-1","command":"set_close_guard","args":{"on":false}})"
      "\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"ok":null})");
  EXPECT_EQ(lines[1], R"({"ok":null})");
}

// With no line to answer, the end-of-input job alone ends the loop.
TEST(CommandMode, EmptyInputEndsAtOnce) {
  int status = -1;
  EXPECT_TRUE(run_lines("", &status).empty());
  EXPECT_EQ(status, 0);
}

// The answers file is read before the input, so the run stops with status 2 and the message goes
// to the error stream.
TEST(CommandMode, UnreadableDialogAnswersStopTheStart) {
  std::istringstream in("");
  std::ostringstream out, err;
  EXPECT_EQ(run_command_mode(in, out, err, {std::filesystem::path("/nonexistent/answers")}), 2);
  EXPECT_EQ(err.str(), "corvane-dravo: cannot read the dialog answers /nonexistent/answers\n");
}

}  // namespace
}  // namespace dravo::shell
