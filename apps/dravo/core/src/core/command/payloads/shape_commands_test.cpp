// Shape and chart command payloads: the object and array forms, the three
// states of a restyle, and the messages of a failed reading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"

namespace dravo::core {
namespace {

// A JSON command and the exact result line expected for it: "ok " with the command written back,
// or "err " with the message.
struct Case {
  std::string_view text;
  std::string_view want;
};

// Expectations, not assertions, so one failing case does not hide the rest; the input is printed
// to tell them apart.
void check(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

// Spells out the rotation and flips at their default values. Written commands drop them, so the
// expected outputs below show only x, y, w and h.
constexpr std::string_view kRect = R"({"x":0,"y":0,"w":10,"h":20,"rotationDeg":0.0,"flipH":false,"flipV":false})";

// Covers the object and array forms of one command, then the failures of each field.
TEST(ShapeCommands, AddShape) {
  // Leaves out the name and gives the connector an empty value, so reading it also relies on the
  // defaults of a new shape.
  const std::string shape = std::string(R"({"id":-1,"transform":)") + std::string(kRect) + R"(,"kind":{"kind":"connector","value":{}}})";
  auto once = command_from_text(R"({"type":"addShape","slide":3,"shape":)" + shape + "}");
  ASSERT_TRUE(once.starts_with("ok ")) << once;
  // An explicit null index equals a missing one, and the unknown key "note" is ignored.
  EXPECT_EQ(command_from_text(R"({"type":"addShape","slide":3,"shape":)" + shape + R"(,"index":null,"note":1})"), once);
  // In the array form the tag comes first and the fields follow in declared order; the optional
  // index at the end may be left out.
  EXPECT_EQ(command_from_text(R"(["addShape",3,)" + shape + "]"), once);
  // An array has no keys to ignore, so an extra element is an error. The tag is not counted: 3,
  // the shape, null and 1 make four.
  EXPECT_EQ(command_from_text(R"(["addShape",3,)" + shape + ",null,1]"), "err invalid length 4, expected 3 elements in sequence");
  // Index 0 is a real position and must not be taken for none.
  EXPECT_NE(command_from_text(R"({"type":"addShape","slide":3,"index":0,"shape":)" + shape + "}"), once);
  // Reading stops at the first problem met. A repeated slide is reported although the shape is
  // missing too, and with both required fields absent the one declared first is named.
  check({
      {R"(["addShape",3])", "err invalid length 1, expected struct variant DravoCommand::AddShape with 3 elements"},
      {R"(["addShape"])", "err invalid length 0, expected struct variant DravoCommand::AddShape with 3 elements"},
      {R"({"type":"addShape","index":1})", "err missing field `slide`"},
      {R"({"type":"addShape","slide":1})", "err missing field `shape`"},
      {R"({"type":"addShape","slide":1,"slide":1})", "err duplicate field `slide`"},
      {R"({"type":"addShape","slide":-1})", "err invalid value: integer `-1`, expected u64"},
  });
  // The index is an unsigned 32-bit number, whereas the slide id has 64 bits, hence the different
  // type in the message.
  EXPECT_EQ(command_from_text(R"({"type":"addShape","slide":3,"index":-1,"shape":)" + shape + "}"),
            "err invalid value: integer `-1`, expected u32");
  // A fraction is a wrong type rather than a value out of range, so the wording differs from the
  // case above.
  EXPECT_EQ(command_from_text(R"({"type":"addShape","slide":3,"index":1.5,"shape":)" + shape + "}"),
            "err invalid type: floating point `1.5`, expected u32");
  // A group's children are new shapes themselves; one bad child fails all.
  const std::string group = R"({"id":-2,"transform":)" + std::string(kRect) +
                            R"(,"kind":{"kind":"group","value":{"children":[)";
  // The closing run ends, in order, the children list, the value, the kind, the shape and the
  // command array. A group without children is accepted.
  EXPECT_TRUE(command_from_text(R"(["addShape",3,)" + group + "]}}}]").starts_with("ok "));
  EXPECT_TRUE(command_from_text(R"(["addShape",3,)" + group + shape + "," + shape + "]}}}]").starts_with("ok "));
  // The child's error comes out unchanged, with no hint of where in the group it arose.
  EXPECT_EQ(command_from_text(R"(["addShape",3,)" + group + R"({"id":-3}]}}}])"), "err missing field `transform`");
}

// The new shape inside "addShape": its array form, defaults, refused nulls,
// and its connector and glued ends.
TEST(ShapeCommands, NewShapeRecords) {
  const std::string r(kRect);
  const std::string conn = R"({"kind":"connector","value":{}})";
  // Eight trailing elements. After id, name, transform, kind, fill and line they make 14, one more
  // than the record's 13.
  const std::string rest8 = "null,null,null,null,false,false,null,null";
  // A length error gives the position of the first required element that is missing, not always
  // the number sent. The name may be left out, so [-1] gets past position 1 and fails at the
  // transform, position 2. A field that may be absent can still refuse null, as the name and
  // "hidden" do. The number limits are tested just outside their range: 9223372036854775808 is one
  // above the largest i64, and 300 exceeds the 255 of a u8.
  struct {
    std::string shape;
    std::string want;
  } cases[] = {
      {"[-1,\"n\"," + r + "," + conn + "]",
       R"(ok {"type":"addShape","slide":1,"shape":{"id":-1,"name":"n","transform":{"x":0,"y":0,"w":10,"h":20},"kind":{"kind":"connector","value":{"kind":"straight"}},"fill":{"kind":"none"},"line":{"fill":{"kind":"none"},"width":12700,"dash":"solid"}},"index":null})"},
      {"[-1]", "err invalid length 2, expected struct NewShape with 13 elements"},
      {"[]", "err invalid length 0, expected struct NewShape with 13 elements"},
      {"[-1,\"n\"," + r + "]", "err invalid length 3, expected struct NewShape with 13 elements"},
      {"[-1,\"n\"," + r + "," + conn + ",{\"kind\":\"none\"}," + "{}," + rest8 + "]",
       "err invalid length 14, expected 13 elements in sequence"},
      {R"({"id":-1,"name":null})", "err invalid type: null, expected a string"},
      {R"({"id":1.5})", "err invalid type: floating point `1.5`, expected i64"},
      {R"({"id":9223372036854775808})", "err invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id":-1,"hidden":null})", "err invalid type: null, expected a boolean"},
      {R"({"id":-1,"placeholderIdx":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"id":-1,"id":-2})", "err duplicate field `id`"},
      {R"({"transform":{}})", "err missing field `x`"},
      {"5", "err invalid type: integer `5`, expected struct NewShape"},
      {R"({"id":-1,"transform":)" + r + R"(,"kind":{"kind":"connector","value":{"bends":300}}})",
       "err invalid value: integer `300`, expected u8"},
      {R"({"id":-1,"transform":)" + r + R"(,"kind":{"kind":"connector","value":{"start":{"shape":-2}}}})",
       "err missing field `site`"},
      {R"({"id":-1,"transform":)" + r + R"(,"kind":{"kind":"connector","value":{"start":[-2]}}})",
       "err invalid length 1, expected struct NewAttach with 2 elements"},
      {R"({"id":-1,"transform":)" + r + R"(,"kind":{"kind":"connector","value":{"kind":null}}})",
       "err invalid type: null, expected string or map"},
      {R"({"id":-1,"transform":)" + r + R"(,"kind":{"kind":"connector","value":{"adjust":[]}}})",
       "err invalid type: sequence, expected a map"},
  };
  // Each shape is placed in the array form on slide 1, so the messages are those of the shape's
  // own reader.
  for (const auto& c : cases) EXPECT_EQ(command_from_text(R"(["addShape",1,)" + c.shape + "]"), c.want) << c.shape;
  // {} as a connector is straight with two bends and plain arrow ends.
  auto plain = read_dravo_command_text(R"(["addShape",1,[-1,"n",)" + r + "," + conn + "]]");
  // Writes out defaults that the first command leaves unsaid. The commands are compared as values
  // because the written JSON omits defaults and could not show what was filled in.
  auto spelt = read_dravo_command_text(
      R"(["addShape",1,[-1,"n",)" + r +
      R"(,{"kind":"connector","value":{"kind":"straight","bends":2,"head":{"kind":"none","width":"medium","length":"medium"}}},{"kind":"none"},{"fill":{"kind":"none"},"width":12700,"compound":"single","dash":"solid"}]])");
  // Both results are dereferenced next, so a failed reading has to end the test here.
  ASSERT_TRUE(plain && spelt);
  EXPECT_EQ(*plain, *spelt);
  // Bends of 3 instead of the default 2 must make the commands differ, which proves that the
  // comparison above looks inside the boxed shape.
  EXPECT_NE(*plain, *read_dravo_command_text(R"(["addShape",1,[-1,"n",)" + r + R"(,{"kind":"connector","value":{"bends":3}}]])"));
  // Glued ends keep temporary ids; "bends" is kept as read; adjust values
  // are ordered by name, the later of two equal names kept.
  auto glued = command_from_text(R"(["addShape",1,{"id":-3,"transform":)" + r +
                         R"(,"kind":["connector",{"kind":"elbow","bends":0,"start":{"shape":-2,"site":1},"end":null,"adjust":{"b":1,"adj":50000,"adj":25000}}]}])");
  // Searching for a fragment leaves the rest of the output open. Zero bends are written because
  // they differ from the default, and the id -2 is kept as given, not resolved.
  EXPECT_NE(glued.find(R"("kind":"elbow","bends":0,"start":{"shape":-2,"site":1},)"), std::string::npos) << glued;
  // "adj" was given as 50000 and then 25000; the second remains, and it is written before "b"
  // although "b" was read first.
  EXPECT_NE(glued.find(R"("adjust":{"adj":25000,"b":1})"), std::string::npos) << glued;
}

// Covers the payloads made of an id list, alone or with one flag.
TEST(ShapeCommands, ListsHiddenAndLocked) {
  // The id 18446744073709551615 is the largest u64 and has to survive reading and writing without
  // rounding. Output follows declared order, so "shapes" precedes "hidden" even when sent the
  // other way round. Flags take only true or false: 1, "true" and null are refused. Empty id lists
  // are valid, but a missing list is not.
  check({
      {R"({"type":"deleteShapes","ids":[]})", R"(ok {"type":"deleteShapes","ids":[]})"},
      {R"(["deleteShapes",[4,18446744073709551615]])", R"(ok {"type":"deleteShapes","ids":[4,18446744073709551615]})"},
      {R"({"type":"deleteShapes","ids":[-1]})", "err invalid value: integer `-1`, expected u64"},
      {R"({"type":"deleteShapes","ids":7})", "err invalid type: integer `7`, expected a sequence"},
      {R"({"type":"deleteShapes"})", "err missing field `ids`"},
      {R"(["deleteShapes",[],[]])", "err invalid length 2, expected 1 element in sequence"},
      {R"({"type":"setShapesHidden","hidden":true,"shapes":[1]})",
       R"(ok {"type":"setShapesHidden","shapes":[1],"hidden":true})"},
      {R"(["setShapesHidden",[1],false])", R"(ok {"type":"setShapesHidden","shapes":[1],"hidden":false})"},
      {R"({"type":"setShapesHidden","shapes":[1],"hidden":null})", "err invalid type: null, expected a boolean"},
      {R"({"type":"setShapesHidden","shapes":[1],"hidden":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"({"type":"setShapesHidden","shapes":[1],"hidden":"true"})",
       "err invalid type: string \"true\", expected a boolean"},
      {R"({"type":"setShapesHidden","hidden":true})", "err missing field `shapes`"},
      {R"({"type":"setShapesHidden","shapes":[]})", "err missing field `hidden`"},
      {R"(["setLockAspect",[2]])",
       "err invalid length 1, expected struct variant DravoCommand::SetLockAspect with 2 elements"},
      {R"({"type":"setLockAspect","shapes":[2],"locked":true,"locked":false})", "err duplicate field `locked`"},
      {R"(["setLockAspect",[2],true])", R"(ok {"type":"setLockAspect","shapes":[2],"locked":true})"},
  });
}

// Each entry must be an array of exactly an id and a transform; an object with an "id" key is not
// an alternative.
TEST(ShapeCommands, SetTransformPairs) {
  const std::string r(kRect);
  check({
      {R"({"type":"setTransform","shapes":[]})", R"(ok {"type":"setTransform","shapes":[]})"},
      {R"({"type":"setTransform","shapes":[[5]]})", "err invalid length 1, expected a tuple of size 2"},
      {R"({"type":"setTransform","shapes":[{"id":5}]})", "err invalid type: map, expected a tuple of size 2"},
      {R"({"type":"setTransform","shapes":5})", "err invalid type: integer `5`, expected a sequence"},
  });
  // The transform is read with seven members and written with four, since the others hold their
  // defaults.
  EXPECT_EQ(command_from_text(R"({"type":"setTransform","shapes":[[5,)" + r + "]]}"),
            R"(ok {"type":"setTransform","shapes":[[5,{"x":0,"y":0,"w":10,"h":20}]]})");
  // Too many elements gives a different message from too few: compare the one-element pair in the
  // list above.
  EXPECT_EQ(command_from_text(R"({"type":"setTransform","shapes":[[5,)" + r + ",1]]}"),
            "err invalid length 3, expected 2 elements in sequence");
}

TEST(ShapeCommands, SetShapeStyleKeepsClearsAndSets) {
  // An absent field stays absent when written, and null stays null, so a command keeps its meaning
  // over a round trip. In the array form a missing tail means "keep". To reach the line, an array
  // has to fill the place of the fill first, and null there clears it, so keeping the fill while
  // changing the line needs the object form.
  check({
      {R"({"type":"setShapeStyle","shapes":[1]})", R"(ok {"type":"setShapeStyle","shapes":[1]})"},
      {R"({"type":"setShapeStyle","shapes":[1],"fill":null})", R"(ok {"type":"setShapeStyle","shapes":[1],"fill":null})"},
      {R"({"type":"setShapeStyle","shapes":[1],"fill":{"kind":"none"}})",
       R"(ok {"type":"setShapeStyle","shapes":[1],"fill":{"kind":"none"}})"},
      {R"({"type":"setShapeStyle","shapes":[1],"line":null})", R"(ok {"type":"setShapeStyle","shapes":[1],"line":null})"},
      {R"(["setShapeStyle",[1,2]])", R"(ok {"type":"setShapeStyle","shapes":[1,2]})"},
      {R"(["setShapeStyle",[1],null])", R"(ok {"type":"setShapeStyle","shapes":[1],"fill":null})"},
      {R"(["setShapeStyle",[1],null,null])", R"(ok {"type":"setShapeStyle","shapes":[1],"fill":null,"line":null})"},
      {R"(["setShapeStyle",[1],null,null,null])", "err invalid length 4, expected 3 elements in sequence"},
      {R"(["setShapeStyle"])", "err invalid length 0, expected struct variant DravoCommand::SetShapeStyle with 3 elements"},
      {R"({"type":"setShapeStyle","shapes":[1],"fill":null,"fill":null})", "err duplicate field `fill`"},
      {R"({"type":"setShapeStyle","fill":null})", "err missing field `shapes`"},
  });
  // Clearing and setting "none" are two different commands.
  EXPECT_NE(*read_dravo_command_text(R"(["setShapeStyle",[1],null])"),
            *read_dravo_command_text(R"(["setShapeStyle",[1],{"kind":"none"}])"));
  // Keeping the fill and clearing it must not compare equal either.
  EXPECT_NE(*read_dravo_command_text(R"(["setShapeStyle",[1]])"), *read_dravo_command_text(R"(["setShapeStyle",[1],null])"));
}

// Checks chart commands with the same reading rules: optional transform, required new id, and
// nested records that report their own errors.
TEST(ChartCommands, Payloads) {
  // Here "type" is the chart kind's own tag, separate from the "type" that names the command.
  const std::string kind = R"({"type":"bar","direction":"column","grouping":"clustered"})";
  auto plain = command_from_text(R"({"type":"insertChart","slide":2,"kind":)" + kind + R"(,"newId":-1})");
  ASSERT_TRUE(plain.starts_with("ok ")) << plain;
  EXPECT_EQ(command_from_text(R"({"type":"insertChart","slide":2,"kind":)" + kind + R"(,"transform":null,"newId":-1})"), plain);
  // The transform is optional but stands before the required new id, so the array form needs null
  // to hold its place.
  EXPECT_EQ(command_from_text(R"(["insertChart",2,)" + kind + R"(,null,-1])"), plain);
  // Only two elements follow the tag, yet the length is given as 3: the absent transform at
  // position 2 passes as none, and the new id at position 3 is the first one missed.
  EXPECT_EQ(command_from_text(R"(["insertChart",2,)" + kind + "]"),
            "err invalid length 3, expected struct variant DravoCommand::InsertChart with 4 elements");
  // One above the largest i64; the new id is signed so that it can hold temporary negative ids.
  EXPECT_EQ(command_from_text(R"({"type":"insertChart","slide":2,"kind":)" + kind + R"(,"newId":9223372036854775808})"),
            "err invalid value: integer `9223372036854775808`, expected i64");
  EXPECT_EQ(command_from_text(R"({"type":"insertChart","slide":2,"kind":)" + kind + R"(,"newId":-1,"newId":-1})"),
            "err duplicate field `newId`");
  // A negative slide is refused before the missing kind is noticed. An empty kind fails on its own
  // tag, and null does not stand in for required chart data.
  check({
      {R"({"type":"insertChart","slide":-1})", "err invalid value: integer `-1`, expected u64"},
      {R"({"type":"insertChart","slide":2,"newId":-1})", "err missing field `kind`"},
      {R"({"type":"insertChart","slide":2,"kind":{},"newId":-1})", "err missing field `type`"},
      {R"({"type":"setChartData","shape":2,"data":null})", "err invalid type: null, expected struct ChartData"},
      {R"({"type":"setChartData","shape":2})", "err missing field `data`"},
      {R"({"type":"updateChart","chart":{}})", "err missing field `kind`"},
      {R"(["updateChart",1])", "err invalid length 1, expected struct variant DravoCommand::UpdateChart with 2 elements"},
  });
}

// Commands as the front end builds them: copies with re-pointed glue, border
// presets, clearing a table style, ink strokes, patches of each kind. Each
// reads, and its dump reads back to the same command.
TEST(ShapeCommands, FrontEndFixtureReads) {
  // The directory macro is a string literal joined to the path at compile time, so the test does
  // not depend on the working directory. The file holds one command per line.
  std::ifstream in(DRAVO_SOURCE_DIR "/apps/dravo/core/src/core/command/payloads/testdata/front_end_commands.jsonl");
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    // Blank lines are skipped before counting, so they do not satisfy the check at the end.
    if (line.empty()) continue;
    ++lines;
    auto c = read_dravo_command_text(line);
    // Stops at the first unreadable line, as the value is dereferenced below; the message shows
    // both the line and the reader's error.
    ASSERT_TRUE(c.has_value()) << line << "\n" << c.error().text();
    // The round trip compares commands, not texts: the output may reorder keys and drop defaults
    // and still mean the same.
    auto again = read_dravo_command_text(dravo_command_to_json(*c));
    ASSERT_TRUE(again.has_value()) << dravo_command_to_json(*c);
    EXPECT_EQ(*again, *c) << line;
  }
  // Without this, an empty fixture would pass with nothing tested.
  EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace dravo::core
