// Kind/value choices, choices tagged among their keys, untagged choices and
// requests, in both ways of reading.
#include <gtest/gtest.h>

#include "json/json.hpp"
#include "json/sample/sample_types.hpp"

namespace dravo::json {
namespace {

using namespace sample;

// Gives one string for either outcome: "ok:" and the value written back as JSON, or the failure's
// text. One comparison thus covers reading and writing, and the expected text shows the written
// key order, not the order of the input.
template <class T>
std::string text_mode(std::string_view text) {
  auto v = read_json_text<T>(text);
  return v ? "ok:" + to_json(*v) : v.error().text();
}

// Parses the whole text before any type is looked at, so broken JSON is found first and comes back
// with "syntax:" and its position. A failure of the typed read that follows has no position.
template <class T>
std::string tree_mode(std::string_view text) {
  auto tree = parse_json(text);
  if (!tree) return "syntax:" + tree.error().text();
  auto v = read_json_tree<T>(*tree);
  return v ? "ok:" + to_json(*v) : v.error().text();
}

// One input with its outcome in both ways of reading. A row with broken syntax can't leave the
// tree text as nullptr, because tree_mode puts "syntax:" in front and keeps the position, which
// the derived text would lack.
struct Case {
  std::string_view text;
  const char* text_mode;
  const char* tree_mode;  // nullptr: same as text mode without the position
};

std::string strip_position(std::string s) {
  auto at = s.find(" at line ");
  return at == std::string::npos ? s : s.substr(0, at);
}

// T has to be named by the caller, while N is deduced from the table, so rows can be added without
// keeping a count. The input is printed on a mismatch, as the row has no other name.
template <class T, std::size_t N>
void check_all(const Case (&cases)[N]) {
  for (const auto& c : cases) {
    EXPECT_EQ(text_mode<T>(c.text), c.text_mode) << c.text;
    EXPECT_EQ(tree_mode<T>(c.text), c.tree_mode ? std::string(c.tree_mode) : strip_position(c.text_mode)) << c.text;
  }
}

// The value may come before its kind, and unknown keys are skipped. For `none` an object may leave
// the value out or give null, but the array form needs both elements: ["none"] is refused with
// length 1 while ["none",null] is taken.
TEST(KindValue, Fill) {
  // Columns count from 1 and show where reading stood. In {"value":1} the missing kind is noticed
  // at the closing brace, column 11. In {"kind":"none","kind":"none"} the duplicate is noticed
  // once the second key has been read, at its closing quote in column 21, before its value is
  // looked at.
  const Case cases[] = {
      {R"({"kind":"none"})", R"(ok:{"kind":"none"})", nullptr},
      {R"({"kind":"none","value":null})", R"(ok:{"kind":"none"})", nullptr},
      {R"(["none",null])", R"(ok:{"kind":"none"})", nullptr},
      {R"(["none"])", "invalid length 1, expected adjacently tagged enum Fill at line 1 column 8", nullptr},
      {R"([])", "invalid length 0, expected adjacently tagged enum Fill at line 1 column 2", nullptr},
      {R"({"kind":"solid","value":{"kind":"auto"}})", R"(ok:{"kind":"solid","value":{"kind":"auto"}})", nullptr},
      {R"({"value":{"kind":"auto"},"kind":"solid"})", R"(ok:{"kind":"solid","value":{"kind":"auto"}})", nullptr},
      {R"({"x":1,"kind":"solid","y":[{}],"value":{"kind":"auto"},"z":2})",
       R"(ok:{"kind":"solid","value":{"kind":"auto"}})", nullptr},
      {R"({"kind":{"solid":null},"value":{"kind":"auto"}})", R"(ok:{"kind":"solid","value":{"kind":"auto"}})",
       nullptr},
      {R"({"value":1})", "missing field `kind` at line 1 column 11", nullptr},
      {R"({"other":1})", "missing field `kind` at line 1 column 11", nullptr},
      {R"({"kind":"solid"})", "missing field `value` at line 1 column 16", nullptr},
      {R"({"kind":"none","value":{}})", "invalid type: map, expected unit variant Fill::None at line 1 column 25",
       nullptr},
      {R"({"kind":"none","value":[1]})", "invalid type: sequence, expected unit variant Fill::None at line 1 column 24",
       nullptr},
      {R"({"kind":"none","value":0})", "invalid type: integer `0`, expected unit variant Fill::None at line 1 column 24",
       nullptr},
      {R"({"kind":"Solid"})", "unknown variant `Solid`, expected `none` or `solid` at line 1 column 15", nullptr},
      {R"({"kind":"none","kind":"none"})", "duplicate field `kind` at line 1 column 21", nullptr},
      {R"({"kind":"none","value":null,"value":null})", "duplicate field `value` at line 1 column 35", nullptr},
      {R"({"value":null,"value":null})", "duplicate field `value` at line 1 column 21", nullptr},
      {R"({"kind":1})", "expected value at line 1 column 9", "invalid type: integer `1`, expected string or map"},
      {R"({"kind":{}})", "expected value at line 1 column 10", "invalid value: map, expected map with a single key"},
      {R"({"kind":{"none":1}})", "invalid type: integer `1`, expected unit at line 1 column 17", nullptr},
      {R"(["none",null,1])", "trailing characters at line 1 column 14",
       "invalid length 3, expected 2 elements in sequence"},
      {R"(["none",null,])", "trailing comma at line 1 column 14", "syntax:trailing comma at line 1 column 14"},
      {R"("none")", "invalid type: string \"none\", expected adjacently tagged enum Fill at line 1 column 6", nullptr},
      {R"(null)", "invalid type: null, expected adjacently tagged enum Fill at line 1 column 4", nullptr},
      {R"([0,null])", "invalid type: integer `0`, expected variant identifier at line 1 column 2", R"(ok:{"kind":"none"})"},
      {R"([-1,null])", "invalid type: integer `-1`, expected variant identifier at line 1 column 3", nullptr},
      {R"([true,null])", "invalid type: boolean `true`, expected variant identifier at line 1 column 5", nullptr},
      // Keys written plainly are matched in place; spaced, escaped or
      // longer keys are read in full and must come to the same.
      {R"({"kind" :"none"})", R"(ok:{"kind":"none"})", nullptr},
      {R"({ "kind":"solid", "value" :{"kind":"auto"}})", R"(ok:{"kind":"solid","value":{"kind":"auto"}})", nullptr},
      {R"({"ki\u006ed":"none"})", R"(ok:{"kind":"none"})", nullptr},
      // Names too are matched in place, and otherwise read in full.
      {R"({"kind": "none"})", R"(ok:{"kind":"none"})", nullptr},
      {R"({"kind":"n\u006fne"})", R"(ok:{"kind":"none"})", nullptr},
      {R"({"kind":"non"})", "unknown variant `non`, expected `none` or `solid` at line 1 column 13", nullptr},
      {R"({"kind":"solidx"})", "unknown variant `solidx`, expected `none` or `solid` at line 1 column 16", nullptr},
      {R"({"kind":"none","ki\u006ed":"none"})", "duplicate field `kind` at line 1 column 26", nullptr},
      {R"({"kindx":1,"kind":"none"})", R"(ok:{"kind":"none"})", nullptr},
      {R"({"valu":1,"kind":"none"})", R"(ok:{"kind":"none"})", nullptr},
      {R"({"kind":"solid","valuex":2,"value":{"kind":"auto"}})", R"(ok:{"kind":"solid","value":{"kind":"auto"}})",
       nullptr},
      {R"({"kind":"solid","value":{"kind":"auto"},"kind":"none"})", "duplicate field `kind` at line 1 column 46",
       nullptr},
      {R"({"value":{"kind":"auto"},"kind":"solid","value":null})", "duplicate field `value` at line 1 column 47",
       nullptr},
      {R"({"kind":"none")", "EOF while parsing an object at line 1 column 14",
       "syntax:EOF while parsing an object at line 1 column 14"},
      {R"({"kind":"none",})", "trailing comma at line 1 column 16", "syntax:trailing comma at line 1 column 16"},
      {R"({"kind")", "EOF while parsing an object at line 1 column 7",
       "syntax:EOF while parsing an object at line 1 column 7"},
      {R"({"kind":"none","value")", "EOF while parsing an object at line 1 column 22",
       "syntax:EOF while parsing an object at line 1 column 22"},
  };
  // Both ways agree on most rows, but not on an index in place of a name: [0,null] is `none` for
  // the tree and a failure for the text. With a third element, the text read stops there and
  // reports trailing characters, while the tree knows the whole array and reports length 3.
  check_all<Fill>(cases);
}

// The names are counted from 0 in the order the failure lists them: auto, rgb, theme. Index 2 is
// therefore theme when read from a tree, and 3 is out of range. Text reading refuses both numbers
// alike.
TEST(KindValue, Color) {
  // Key order moves the position of a failure. With the kind first, the missing `tint` is reported
  // at the inner closing brace, column 41; with the value first, it can only be judged once the
  // kind is known, and is reported at the outer closing brace, column 42.
  const Case cases[] = {
      {R"({"kind":"theme","value":{"slot":"middle","tint":0.5}})",
       R"(ok:{"kind":"theme","value":{"slot":"middle","tint":0.5}})", nullptr},
      {R"([2,{"slot":"middle","tint":1}])", "invalid type: integer `2`, expected variant identifier at line 1 column 2",
       R"(ok:{"kind":"theme","value":{"slot":"middle","tint":1.0}})"},
      {R"([3,{"slot":"middle","tint":1}])", "invalid type: integer `3`, expected variant identifier at line 1 column 2",
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"({"kind":"theme","value":["middle",0.5]})",
       "invalid type: sequence, expected struct variant Color::Theme at line 1 column 24", nullptr},
      {R"({"kind":"theme","value":{"slot":"middle"}})", "missing field `tint` at line 1 column 41", nullptr},
      {R"({"value":{"slot":"middle"},"kind":"theme"})", "missing field `tint` at line 1 column 42", nullptr},
      {R"({"kind":"cmyk"})", "unknown variant `cmyk`, expected one of `auto`, `rgb`, `theme` at line 1 column 14",
       nullptr},
      {R"({"kind":"rgb","value":"#ff8000"})", R"(ok:{"kind":"rgb","value":"FF8000"})", nullptr},
      {R"({"kind":"rgb","value":"12FF8000"})", R"(ok:{"kind":"rgb","value":"FF8000"})", nullptr},
      {R"({"kind":"rgb","value":"#FF80"})",
       "invalid hex color length 4 in #FF80: expected 6 or 8 hex digits at line 1 column 29", nullptr},
      {R"({"kind":"rgb","value":"##FF0000"})", "invalid character in hex color ##FF0000 at line 1 column 32",
       nullptr},
      {R"({"kind":"rgb","value":7})", "invalid type: integer `7`, expected a string at line 1 column 23", nullptr},
  };
  // Hex colours are normalised by the round trip: "#ff8000" loses its mark and gains capitals, and
  // of the eight digits in "12FF8000" the first two are not kept, so both are written as "FF8000".
  check_all<Color>(cases);
  // An alternative without content is written with no `value` key at all, not with a null one.
  EXPECT_EQ(to_json(Color(ColorAuto{})), R"({"kind":"auto"})");
  // The kind is written first even though the input gives it last, and a negative integer keeps
  // its sign.
  EXPECT_EQ(text_mode<ColorMod>(R"({"value":-5,"kind":"shade"})"), R"(ok:{"kind":"shade","value":-5})");
}

// Here the fields stand beside the tag instead of under a `value` key. In the array form the tag
// comes first and the lengths in failures count only what follows it: ["moveTo",10] has length 1
// where 2 are expected, and ["close",1] has length 1 where 0 are.
TEST(Tagged, PathCmd) {
  const Case cases[] = {
      {R"({"x":1,"y":2,"kind":"moveTo"})", R"(ok:{"kind":"moveTo","x":1.0,"y":2.0})", nullptr},
      {R"({"kind":"close","extra":[1,2]})", R"(ok:{"kind":"close"})", nullptr},
      {R"(["close"])", R"(ok:{"kind":"close"})", nullptr},
      {R"(["close",1])", "invalid length 1, expected 0 elements in sequence at line 1 column 11", nullptr},
      {R"(["moveTo",10,20])", R"(ok:{"kind":"moveTo","x":10.0,"y":20.0})", nullptr},
      {R"(["moveTo",10])", "invalid length 1, expected struct variant PathCmd::MoveTo with 2 elements at line 1 column 13",
       nullptr},
      {R"(["moveTo",10,20,30])", "invalid length 3, expected 2 elements in sequence at line 1 column 19", nullptr},
      {R"(["lineTo",1])", "invalid length 1, expected struct variant PathCmd::LineTo with 2 elements at line 1 column 12",
       nullptr},
      {R"({"type":"close"})", "missing field `kind` at line 1 column 16", nullptr},
      {R"([])", "missing field `kind` at line 1 column 2", nullptr},
      // Text reading reads the whole choice into a tree first: failures of
      // the tag stand at the choice's end. Only tree reading takes an index.
      {R"({"kind":"close","kind":"close"})", "duplicate field `kind` at line 1 column 31", nullptr},
      {R"({"kind":1,"x":1,"y":2})", "invalid type: integer `1`, expected variant identifier at line 1 column 22",
       R"(ok:{"kind":"moveTo","x":1.0,"y":2.0})"},
      {R"({"kind":3})", "invalid type: integer `3`, expected variant identifier at line 1 column 10",
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"({"kind":-1})", "invalid type: integer `-1`, expected variant identifier at line 1 column 11", nullptr},
      {R"({"kind":"moveTo","x":1})", "missing field `y` at line 1 column 23", nullptr},
      {R"({"kind":"moveTo","x":1,"x":2,"y":1})", "duplicate field `x` at line 1 column 35", nullptr},
      {R"({"kind":"MoveTo"})", "unknown variant `MoveTo`, expected one of `close`, `moveTo`, `lineTo` at line 1 column 17",
       nullptr},
      {R"("close")", "invalid type: string \"close\", expected internally tagged enum PathCmd at line 1 column 7",
       nullptr},
  };
  // An index follows the listed order close, moveTo, lineTo, so the tree read takes kind 1 as
  // moveTo and refuses 3.
  check_all<PathCmd>(cases);
}

// Choices keeping their variant in a member, their alternatives nested.
TEST(HeldIn, NestedAlternatives) {
  // The fields of `line` stand beside its tag, or follow it by position in the array form, as for
  // PathCmd.
  const Case segments[] = {
      {R"({"y":2,"kind":"line","x":1})", R"(ok:{"kind":"line","x":1.0,"y":2.0})", nullptr},
      {R"(["line",1,2])", R"(ok:{"kind":"line","x":1.0,"y":2.0})", nullptr},
      {R"({"kind":"gap"})", R"(ok:{"kind":"gap"})", nullptr},
      {R"({"kind":"line","x":1})", "missing field `y` at line 1 column 21", nullptr},
      {R"({"kind":"arc"})", "unknown variant `arc`, expected `line` or `gap` at line 1 column 14", nullptr},
  };
  check_all<Segment>(segments);
  // These carry their content under a `value` key instead, and the key is required for `ring`
  // although `dot` has none.
  const Case marks[] = {
      {R"({"kind":"dot"})", R"(ok:{"kind":"dot"})", nullptr},
      {R"({"value":3,"kind":"ring"})", R"(ok:{"kind":"ring","value":3})", nullptr},
      {R"(["ring",-2])", R"(ok:{"kind":"ring","value":-2})", nullptr},
      {R"({"kind":"ring"})", "missing field `value` at line 1 column 15", nullptr},
  };
  check_all<Mark>(marks);
  // The second number is given as a whole -1 and still written as -1.0, since doubles keep a
  // fraction in the output.
  EXPECT_EQ(to_json(Segment(Segment::Line{0.5, -1})), R"({"kind":"line","x":0.5,"y":-1.0})");
  // A default-made Segment is a gap, although the failure text above names `line` first. Changing
  // that default would change what lists sized in advance write.
  EXPECT_EQ(to_json(std::vector<Segment>(2)), R"([{"kind":"gap"},{"kind":"gap"}])");
}

// When no alternative fits, their own failures are dropped for one general message, placed at the
// end of the value: column 2 for {} and column 8 for the quoted six digits.
TEST(Untagged, TriesEachAlternativeOnOneTree) {
  // Because the attempts run on a tree, [0,null] is taken in text reading too, where Fill read
  // alone from text refuses the index. It comes out as Fill's `none`, not as Color's `auto`, whose
  // index is also 0.
  const Case cases[] = {
      {R"({"kind":"solid","value":{"kind":"auto"}})", R"(ok:{"kind":"solid","value":{"kind":"auto"}})", nullptr},
      {R"({"value":"FF0000","kind":"rgb"})", R"(ok:{"kind":"rgb","value":"FF0000"})", nullptr},
      {R"({})", "data did not match any variant of untagged enum Either at line 1 column 2", nullptr},
      {R"("FF0000")", "data did not match any variant of untagged enum Either at line 1 column 8", nullptr},
      {R"([0,null])", R"(ok:{"kind":"none"})", nullptr},
  };
  check_all<Either>(cases);
}

// Unit names as one-key objects: {} is taken like null, except in the
// attempts of an untagged choice declared with null_unit_names(), at any
// depth (kind tags and plain enumerations alike).
TEST(Untagged, NullUnitNames) {
  // Each text is read as both choices, so a row shows that the stricter declaration changes only
  // the {} form and leaves null working.
  struct Row {
    std::string_view text;
    std::string plain;  // Either and NullUnitEither when taken, text and tree
    bool refused;       // by NullUnitEither
  };
  const std::string none = R"(ok:{"kind":"none"})";
  // The unit name sits in the Color inside the Fill here, so the refused row shows that the strict
  // rule is carried down into nested choices.
  const std::string solid_auto = R"(ok:{"kind":"solid","value":{"kind":"auto"}})";
  // The rows give `tint` as 0, and it is written back as 0.0.
  const std::string theme = R"(ok:{"kind":"theme","value":{"slot":"middle","tint":0.0}})";
  const Row rows[] = {
      {R"({"kind":{"none":null}})", none, false},
      {R"({"kind":{"none":{}}})", none, true},
      {R"({"kind":"solid","value":{"kind":{"auto":null}}})", solid_auto, false},
      {R"({"kind":"solid","value":{"kind":{"auto":{}}}})", solid_auto, true},
      {R"({"kind":"theme","value":{"slot":{"middle":null},"tint":0}})", theme, false},
      {R"({"kind":"theme","value":{"slot":{"middle":{}},"tint":0}})", theme, true},
  };
  // The expected column is the text's size, which holds because the rows are single lines of ASCII
  // with nothing after the value. For {"kind":{"none":{}}} that is column 20, the last brace.
  for (const auto& row : rows) {
    // Refused as a whole, at the end of the buffered value.
    const std::string strict =
        row.refused ? "data did not match any variant of untagged enum NullUnitEither at line 1 column " +
                          std::to_string(row.text.size())
                    : row.plain;
    EXPECT_EQ(text_mode<Either>(row.text), row.plain) << row.text;
    EXPECT_EQ(tree_mode<Either>(row.text), row.plain) << row.text;
    EXPECT_EQ(text_mode<NullUnitEither>(row.text), strict) << row.text;
    // For an accepted row there is no position to strip, so the same "ok:" text is expected as in
    // text reading.
    EXPECT_EQ(tree_mode<NullUnitEither>(row.text), strip_position(strict)) << row.text;
  }
  // The alternatives read on their own still take {}.
  EXPECT_EQ(tree_mode<Fill>(R"({"kind":{"none":{}}})"), none);
  // Reads a plain enumeration directly with the switch set by hand. Inside an untagged choice this
  // failure would be hidden behind the general message, so only a direct read can show its
  // wording.
  auto tree = parse_json(R"({"middle":{}})");
  ASSERT_TRUE(tree.has_value());
  TreeReader t;
  // Off by default in a new reader; without this line the {} would be taken and the read below
  // would succeed.
  t.set_null_unit_names(true);
  Anchor a{};
  EXPECT_FALSE(Codec<Anchor>::read(t, *tree, a));
  EXPECT_EQ(t.message(), "invalid type: map, expected unit");
}

// The body's own failures come without a position even in text reading, while failures of the tag
// and of the syntax keep theirs. Code that shows these texts can't count on finding a line and
// column in each one.
TEST(Tagged, RequestBodyCarriesNoPosition) {
  // The tag may come last. The `colors` left out of the input are written back as an empty list,
  // so the output is not always the input reordered.
  EXPECT_EQ(text_mode<Request>(R"({"size":{"cx":1,"cy":2},"type":"load"})"),
            R"(ok:{"type":"load","size":{"cx":1,"cy":2},"colors":[]})");
  EXPECT_EQ(text_mode<Request>("{\"size\":{\"cx\":1},\n\"type\":\"load\"}"), "missing field `cy`");
  // The index 2 is taken for `theme` although the request is read from text, which a Color read
  // directly from text refuses. The body follows the rules of tree reading.
  EXPECT_EQ(text_mode<Request>("{\"type\":\"load\",\"size\":{\"cx\":1,\"cy\":2},\"colors\":[[2,{\"slot\":\"top\",\"tint\":0}]]}"),
            R"(ok:{"type":"load","size":{"cx":1,"cy":2},"colors":[{"kind":"theme","value":{"slot":"top","tint":0.0}}]})");
  // An unknown name is reported where the tag ends, at its closing quote in column 14, and not at
  // the end of the object as for PathCmd.
  EXPECT_EQ(text_mode<Request>(R"({"type":"nope"})"), "unknown variant `nope`, expected `load` or `undo` at line 1 column 14");
  EXPECT_EQ(text_mode<Request>(R"({"type":1})"), "invalid type: integer `1`, expected variant identifier at line 1 column 9");
  EXPECT_EQ(text_mode<Request>("{\"undo\":1}"), "missing field `type` at line 1 column 10");
  // The missing comma is noticed at the first byte after the blank, the quotation mark in column
  // 16.
  EXPECT_EQ(text_mode<Request>("{\"type\":\"undo\" \"x\":1}"), "expected `,` or `}` at line 1 column 16");
  EXPECT_EQ(text_mode<Request>(R"({"type":"undo","extra":[1,2]})"), R"(ok:{"type":"undo"})");
}

// Covers a full record in both ways of reading, then one with few members. The text is chosen so
// that its written form differs from it in a few known places, which the comparison spells out.
TEST(Sample, EveryFormRoundTrips) {
  // Some numbers sit at the edge of a width: 255 and 4294967295 are the largest unsigned values of
  // 8 and 32 bits, and the offset is the lowest signed 64-bit one, whose magnitude is one more
  // than the largest positive value.
  const std::string text =
      R"({"title":"t\u00e9\n","flag":true,"small":255,"id":4294967295,"offset":-9223372036854775808,)"
      R"("ratio":1e-7,"sizes":[{"cx":1,"cy":2,"name":"a"}],"fill":null,"colors":[{"kind":"rgb","value":"0A0B0C"}],)"
      R"("mods":[{"kind":"tint","value":1}],"metrics":{"z":1.5,"a":2},"pair":[7,"x"],"box":[0,1,2,3],)"
      R"("path":[{"kind":"close"},{"kind":"lineTo","x":1,"y":2}],"cells":[[1,2],[]],"side":"right",)"
      R"("either":{"kind":"none"}})";
  auto v = read_json_text<Sample>(text);
  // Stops the test here on a failure, because the lines below dereference the result.
  ASSERT_TRUE(v.has_value()) << v.error().text();
  std::string out = to_json(*v);
  // Differences from the input are the escaped é written as itself, the metrics sorted by name so
  // that `a` precedes `z`, and whole doubles given a fraction, as 2 becomes 2.0. The line break in
  // the title stays escaped, and 1e-7 keeps its short form.
  EXPECT_EQ(out,
            R"({"title":"té\n","flag":true,"small":255,"id":4294967295,"offset":-9223372036854775808,)"
            R"("ratio":1e-7,"sizes":[{"cx":1,"cy":2,"name":"a"}],"fill":null,"colors":[{"kind":"rgb","value":"0A0B0C"}],)"
            R"("mods":[{"kind":"tint","value":1}],"metrics":{"a":2.0,"z":1.5},"pair":[7,"x"],"box":[0.0,1.0,2.0,3.0],)"
            R"("path":[{"kind":"close"},{"kind":"lineTo","x":1.0,"y":2.0}],"cells":[[1,2],[]],"side":"right",)"
            R"("either":{"kind":"none"}})");
  auto tree = parse_json(text);
  ASSERT_TRUE(tree.has_value());
  auto w = read_json_tree<Sample>(*tree);
  ASSERT_TRUE(w.has_value()) << w.error().text();
  // Compares the values themselves, which would also catch a difference that the written text
  // doesn't show.
  EXPECT_EQ(*w, *v);
  // Members left out of the input take their defaults, but not all are written back: `small`,
  // `sizes` and `fill` appear as 0, [] and null, while `flag`, `colors` and `side` stay out. This
  // pins down the choice made for each member.
  EXPECT_EQ(to_json(*read_json_text<Sample>(R"({"title":"","id":0})")),
            R"({"title":"","small":0,"id":0,"offset":0,"ratio":0.0,"sizes":[],"fill":null,"pair":[0,""],"box":[0.0,0.0,0.0,0.0]})");
}

}  // namespace
}  // namespace dravo::json
