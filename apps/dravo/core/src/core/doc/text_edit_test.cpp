// The text commands through the document core's requests: a whole body,
// run properties over a range, paragraph and body properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/doc/shape_edit_test_support.hpp"

namespace dravo::core {
namespace {

using namespace testing;

// The replaced piece is 18 characters long, the value's closing brace included, and that brace is
// put back after the text. This relies on rect() writing the geometry last; if the piece were not
// found, replace() would throw.
std::string with_text(std::uint64_t id, std::string_view body) {
  std::string s = rect(id, "T", 0, 0, 100, 100);
  s.replace(s.find(R"("geometry":"rect"})"), 18, R"("geometry":"rect","text":)" + std::string(body) + "}");
  return s;
}
// A shape that holds no text of its own.
std::string table(std::uint64_t id) {
  return R"({"id":)" + std::to_string(id) +
         R"(,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"table","value":)"
         R"({"rows":[{"height":1}],"cols":[{"width":1}],"cells":[[{"text":{}}]]}}})";
}
// Shape 9 with two paragraphs, table 8, shape 7 without text.
std::string text_deck(std::string_view first_paragraph) {
  // The second paragraph holds just "x", so a test that varies the first one still has a valid
  // paragraph 1 and a missing paragraph 2.
  return R"({"slides":[{"id":1,"layout":"blank","shapes":[)" +
         with_text(9, R"({"paragraphs":[)" + std::string(first_paragraph) + R"(,{"runs":[{"text":"x"}]}]})") + "," +
         table(8) + "," + rect(7, "E", 0, 0, 1, 1) + "]}]}";
}

// The part of a run that these tests compare. A property that is unset and one set to false look
// the same here.
struct RunView {
  std::string text;
  bool bold = false, italic = false;
  friend bool operator==(const RunView&, const RunView&) = default;
};
// Lets a failed comparison print the runs as readable text; without it GoogleTest would show their
// raw bytes.
std::ostream& operator<<(std::ostream& o, const RunView& r) {
  return o << '"' << r.text << '"' << (r.bold ? " bold" : "") << (r.italic ? " italic" : "");
}
// Returns copies, so the result stays valid after further commands. Shape 9 must hold text, and a
// paragraph that does not exist makes at() throw.
std::vector<RunView> runs(DocumentCore& core, std::size_t paragraph = 0) {
  std::vector<RunView> out;
  for (const TextRun& r : std::get<ShapeAuto>(shape_of(core, 9).kind).text->paragraphs.at(paragraph).runs)
    out.push_back({r.text, r.props.bold.value_or(false), r.props.italic.value_or(false)});
  return out;
}

TEST(TextCommands, RunPropsSplitAndJoinRuns) {
  // The range takes in 3 and stops before 8. "Hello " covers 0 to 6 and "world" 6 to 11, so the
  // cuts fall after "Hel" and after "wo".
  const std::string bold_3_8 = R"({"type":"setRunProps","shape":9,"paragraph":0,"from":3,"to":8,"patch":{"bold":true}})";
  {
    DocumentCore core;
    load(core, text_deck(R"({"runs":[{"text":"Hello "},{"text":"world","props":{"italic":true}}]})"));
    apply_and_check_undo(core, bold_3_8);
    EXPECT_EQ(runs(core), (std::vector<RunView>{
                              {"Hel", false, false}, {"lo ", true, false}, {"wo", true, true}, {"rld", false, true}}));
  }
  {
    DocumentCore core;
    load(core, text_deck(R"({"runs":[{"text":"Hello "},{"text":"world"}]})"));
    apply_and_check_undo(core, bold_3_8);
    // Without the italic, "lo " and "wo" end up with equal properties and are joined into one run;
    // in the case above the italic keeps them apart.
    EXPECT_EQ(runs(core), (std::vector<RunView>{{"Hel", false, false}, {"lo wo", true, false}, {"rld", false, false}}));
  }
}

TEST(TextCommands, RangesAreCheckedInCodePoints) {
  DocumentCore core;
  // a, e-acute (2 bytes), a face (4 bytes), b: four code points.
  load(core, text_deck(R"({"runs":[{"text":"a\u00e9\ud83d\ude00b"}]})"));
  auto set = [](int paragraph, int from, int to) {
    return R"({"type":"setRunProps","shape":9,"paragraph":)" + std::to_string(paragraph) + R"(,"from":)" +
           std::to_string(from) + R"(,"to":)" + std::to_string(to) + R"(,"patch":{"bold":true}})";
  };
  // The text is 8 bytes long, so 0..5 would pass if bytes were counted. A reversed range is
  // refused too, and a paragraph that does not exist is reported with length 0.
  const std::pair<std::string, std::string> refused[] = {
      {set(0, 0, 5), "err bad_offset: paragraph 0 range 0..5 out of range (length 4) in shape 9"},
      {set(0, 3, 2), "err bad_offset: paragraph 0 range 3..2 out of range (length 4) in shape 9"},
      {set(5, 1, 3), "err bad_offset: paragraph 5 range 1..3 out of range (length 0) in shape 9"},
      {R"({"type":"setRunProps","shape":8,"paragraph":0,"from":0,"to":0,"patch":{}})", invalid("shape 8 has no text")},
      {R"({"type":"setRunProps","shape":99,"paragraph":0,"from":0,"to":0,"patch":{}})", "err unknown_shape: unknown shape 99"},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);
  // Code point 2 is the face alone; its four bytes stay together in a run of their own.
  apply_and_check_undo(core, set(0, 2, 3));
  EXPECT_EQ(runs(core), (std::vector<RunView>{{"a\u00e9", false, false}, {"\U0001F600", true, false}, {"b", false, false}}));
  // from = to: nothing changes, still a step.
  apply_and_check_undo(core, set(0, 4, 4));
  // Once everything is bold, the three runs have equal properties and become one.
  apply_and_check_undo(core, set(0, 0, 4));
  EXPECT_EQ(runs(core).size(), 1u);
}

TEST(TextCommands, SetTextBodyReplacesTheWholeBody) {
  DocumentCore core;
  load(core, text_deck(R"({"runs":[{"text":"a"}]})"));
  apply_and_check_undo(core, R"({"type":"setTextBody","shape":9,"body":{"props":{"wrap":false},"paragraphs":[]}})");
  const TextBody& body = *std::get<ShapeAuto>(shape_of(core, 9).kind).text;
  // An empty list of paragraphs is turned into one empty paragraph. The count is asserted because
  // the next line indexes into the list.
  ASSERT_EQ(body.paragraphs.size(), 1u);
  EXPECT_TRUE(body.paragraphs[0].runs.empty());
  EXPECT_FALSE(body.props.wrap);
  expect_refused(core, R"({"type":"setTextBody","shape":8,"body":{}})", invalid("shape 8 cannot hold text"));
}

TEST(TextCommands, ParagraphPatchSetsClearsAndCapsTheLevel) {
  DocumentCore core;
  load(core, text_deck(R"({"props":{"alignment":"center"},"runs":[{"text":"a"}]})"));
  // A null clears the property, and a level of 12 is lowered to 8 instead of being refused. Naming
  // paragraph 1 twice does no harm.
  apply_and_check_undo(core, R"({"type":"setParagraphProps","shape":9,"paragraphs":[0,1,1],"patch":{"alignment":null,"level":12}})");
  const auto& paragraphs = std::get<ShapeAuto>(shape_of(core, 9).kind).text->paragraphs;
  EXPECT_FALSE(paragraphs[0].props.alignment.has_value());
  EXPECT_EQ(paragraphs[0].props.level, 8);
  EXPECT_EQ(paragraphs[1].props.level, 8);
  apply_and_check_undo(core, R"({"type":"setParagraphProps","shape":9,"paragraphs":[1],"patch":{"alignment":"right"}})");
  EXPECT_EQ(std::get<ShapeAuto>(shape_of(core, 9).kind).text->paragraphs[1].props.alignment, Alignment::right);
  // An empty list checks nothing, even on a table.
  apply_and_check_undo(core, R"({"type":"setParagraphProps","shape":8,"paragraphs":[],"patch":{"level":1}})");
  expect_refused(core, R"({"type":"setParagraphProps","shape":8,"paragraphs":[0],"patch":{"level":1}})",
                 invalid("shape 8 has no text"));
  // One missing paragraph refuses the whole request, even though paragraph 0 exists. The message
  // gives it the range 0..0, as this command has no offsets of its own.
  expect_refused(core, R"({"type":"setParagraphProps","shape":9,"paragraphs":[0,2],"patch":{"level":1}})",
                 "err bad_offset: paragraph 2 range 0..0 out of range (length 0) in shape 9");
}

TEST(TextCommands, BodyPropsAreCheckedFirstThenReplacedWhole) {
  DocumentCore core;
  load(core, text_deck(R"({"runs":[{"text":"a"}]})"));
  // These values lie just outside the limits; the accepted request further down uses 16, 1000 and
  // 100000, which lie exactly on them.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"columns":0})", invalid("0 text columns (1\u201316)")},
      {R"({"columns":17})", invalid("17 text columns (1\u201316)")},
      {R"({"columnSpacing":-1})", invalid("negative column spacing")},
      {R"({"fontScale":999})", invalid("font scale 999 out of range")},
      {R"({"fontScale":100001})", invalid("font scale 100001 out of range")},
      {R"({"lineReduction":100001})", invalid("line reduction 100001 out of range")},
  };
  // Shape 99 does not exist: the props are checked before any shape.
  for (const auto& [props, want] : refused)
    expect_refused(core, R"({"type":"setBodyProps","shapes":[99],"props":)" + props + "}", want);
  // Shape 9 comes first and could take the columns, but shape 8 refuses the request as a whole, so
  // shape 9 keeps its single column.
  expect_refused(core, R"({"type":"setBodyProps","shapes":[9,8],"props":{"columns":2}})", invalid("shape 8 cannot hold text"));
  EXPECT_EQ(std::get<ShapeAuto>(shape_of(core, 9).kind).text->props.columns, 1u);

  apply_and_check_undo(core, R"({"type":"setBodyProps","shapes":[9,7],"props":{"columns":16,"fontScale":1000,"lineReduction":100000}})");
  // Shape 7 had no text body; setting the properties creates one with a single paragraph. Shape 9
  // keeps its text, as only the properties are replaced.
  const auto& created = std::get<ShapeAuto>(shape_of(core, 7).kind).text;
  ASSERT_TRUE(created.has_value());
  EXPECT_EQ(created->paragraphs.size(), 1u);
  EXPECT_EQ(created->props.columns, 16u);
  EXPECT_EQ(std::get<ShapeAuto>(shape_of(core, 9).kind).text->paragraphs[0].runs[0].text, "a");
}

}  // namespace
}  // namespace dravo::core
