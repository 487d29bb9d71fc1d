/*
 * Pins the JSON accepted, written and refused for a region's formatting and for a whole style
 * definition. The table-driven tests pair an input text with the JSON expected back or with an
 * error message; a third string holds a second outcome for inputs whose readings end differently.
 * Two smaller tests stand apart: one sets single fields to probe the emptiness check that the
 * definition's codec relies on, the other reads a text that ends in a stray comma.
 */
#include "model/table_style/table_style.hpp"

#include <gtest/gtest.h>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The written form of a line read from an empty object or array: its defaults are spelled out, not
// omitted. The cases wrap it in std::string because a string_view cannot be joined to a
// std::string with +.
constexpr std::string_view kLine = R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})";

TEST(TableStylePartJson, Forms) {
  // Null counts as absent here, but a key given twice is refused even when its first value was
  // null. Keys match by exact case, so "Bold" is skipped like an unknown key. In the array form
  // the position picks the field in declaration order: seven nulls and then true set bold, the
  // eighth. A short array leaves the rest absent, and an eleventh element is one too many for ten
  // fields.
  const JsonCase cases[] = {
      {"{}", "{}"},
      {"[]", "{}"},
      {R"({"bold":null})", "{}"},
      {R"({"Bold":true,"shadow":[1,2]})", "{}"},
      {R"({"fill":{"kind":"none"}})", R"({"fill":{"kind":"none"}})"},
      {R"({"textColor":{"kind":"theme","value":{"slot":"dark1","tint":0}},"italic":false,"bold":true,"insideV":{},"insideH":[],"bottom":{},"top":{},"right":{},"left":{},"fill":{"kind":"none"}})",
       R"({"fill":{"kind":"none"},"left":)" + std::string(kLine) + R"(,"right":)" + std::string(kLine) +
           R"(,"top":)" + std::string(kLine) + R"(,"bottom":)" + std::string(kLine) + R"(,"insideH":)" +
           std::string(kLine) + R"(,"insideV":)" + std::string(kLine) +
           R"(,"bold":true,"italic":false,"textColor":{"kind":"theme","value":{"slot":"dark1","tint":0.0}}})"},
      {R"([{"kind":"none"},{},{},{},{},{},{}])",
       R"({"fill":{"kind":"none"},"left":)" + std::string(kLine) + R"(,"right":)" + std::string(kLine) +
           R"(,"top":)" + std::string(kLine) + R"(,"bottom":)" + std::string(kLine) + R"(,"insideH":)" +
           std::string(kLine) + R"(,"insideV":)" + std::string(kLine) + "}"},
      {R"([null,null,null,null,null,null,null,true])", R"({"bold":true})"},
      {R"([null,null,null,null,null,null,null,null,null,null,null])", "trailing characters",
       "invalid length 11, expected 10 elements in sequence"},
      {R"({"fill":null,"fill":{"kind":"none"}})", "duplicate field `fill`"},
      {R"({"bold":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"italic":"yes"})", R"(invalid type: string "yes", expected a boolean)"},
      {R"({"fill":{"kind":"x"}})", "unknown variant `x`, expected `none` or `solid`"},
      {R"({"left":5})", "invalid type: integer `5`, expected struct Line"},
      {R"({"textColor":{"kind":"rgb","value":"12"}})", R"(invalid hex color length 2 in "12": expected 6 or 8 hex digits)"},
      {"null", "invalid type: null, expected struct TableStylePart"},
      {R"("whole")", R"(invalid type: string "whole", expected struct TableStylePart)"},
      {"3", "invalid type: integer `3`, expected struct TableStylePart"},
  };
  check_cases<TableStylePart>(cases);
}

// Emptiness is about presence, not value: settings that look like "nothing" must still count, or
// the codec would drop a region that holds them.
TEST(TableStylePart, Emptiness) {
  TableStylePart p;
  EXPECT_TRUE(table_style_part_is_empty(p));
  p.fill = Fill{FillNone{}};
  EXPECT_FALSE(table_style_part_is_empty(p));
  // Start again from no fields; the fill left from the step above would make the next check pass
  // by itself.
  p = {};
  // A present false switches italic off, unlike an absent one. The check asks whether the optional
  // holds a value, not what the value is.
  p.italic = false;
  EXPECT_FALSE(table_style_part_is_empty(p));
  p = {};
  p.inside_v = Line{};
  EXPECT_FALSE(table_style_part_is_empty(p));
}

TEST(TableStyleDefJson, Forms) {
  // The shortest form a definition is written in. The whole region has no omission rule, so it
  // appears as {} even when the input lacks it, while the other twelve regions vanish when empty.
  constexpr std::string_view kMinimal = R"({"id":"{X}","name":"N","whole":{}})";
  // Output follows the declared order, so lastCol comes before firstCol and firstRow last of those
  // four, however the input orders them. Null is fine for the background, which is optional, but
  // refused for a region, which must be an object or array. A repeated id is reported before the
  // missing name is noticed. In the array form the fourth element is band1H, after id, name and
  // whole.
  const JsonCase cases[] = {
      {R"({"id":"{X}","name":"N"})", kMinimal},
      {R"({"name":"N","id":"{X}","Whole":{"bold":true},"background":null})", kMinimal},
      {R"(["{X}","N"])", kMinimal},
      {R"({"id":"","name":""})", R"({"id":"","name":"","whole":{}})"},
      {R"({"id":"{X}","name":"N","whole":[],"band1H":{},"firstRow":{"bold":true},"lastCol":{"fill":{"kind":"none"}},"nwCell":{"italic":true},"background":{"kind":"none"}})",
       R"({"id":"{X}","name":"N","whole":{},"lastCol":{"fill":{"kind":"none"}},"firstRow":{"bold":true},"nwCell":{"italic":true},"background":{"kind":"none"}})"},
      {R"({"id":"a","name":"b","firstRow":{"bold":true},"lastRow":{"bold":true},"firstCol":{"bold":true},"lastCol":{"bold":true}})",
       R"({"id":"a","name":"b","whole":{},"lastCol":{"bold":true},"firstCol":{"bold":true},"lastRow":{"bold":true},"firstRow":{"bold":true}})"},
      {R"(["a","b",{},{},{},{},{},{},{},{},{},{},{},{},{},null])", R"({"id":"a","name":"b","whole":{}})"},
      {R"(["a","b",{},{"bold":false},{},{},{},{},{},{},{},{},{},{},{},{"kind":"solid","value":{"kind":"auto"}}])",
       R"({"id":"a","name":"b","whole":{},"band1H":{"bold":false},"background":{"kind":"solid","value":{"kind":"auto"}}})"},
      {R"(["a","b",null])", "invalid type: null, expected struct TableStylePart"},
      {R"(["a","b",{},{},{},{},{},{},{},{},{},{},{},{},{},null,1])", "trailing characters",
       "invalid length 17, expected 16 elements in sequence"},
      {R"(["a"])", "invalid length 1, expected struct TableStyleDef with 16 elements"},
      {"[]", "invalid length 0, expected struct TableStyleDef with 16 elements"},
      {"{}", "missing field `id`"},
      {R"({"name":"N"})", "missing field `id`"},
      {R"({"id":"{X}"})", "missing field `name`"},
      {R"({"id":"a","name":"b","band2V":null})", "invalid type: null, expected struct TableStylePart"},
      {R"({"id":"a","name":"b","background":null,"background":null})", "duplicate field `background`"},
      {R"({"id":"a","id":"a"})", "duplicate field `id`"},
      {R"({"id":1,"name":"b"})", "invalid type: integer `1`, expected a string"},
      {R"({"id":"a","name":"b","background":{"kind":"solid"}})", "missing field `value`"},
      {"null", "invalid type: null, expected struct TableStyleDef"},
      {"true", "invalid type: boolean `true`, expected struct TableStyleDef"},
  };
  check_cases<TableStyleDef>(cases);
}

// All sixteen elements are present and valid, so the comma itself is the error and not the element
// count; a real seventeenth element gives "trailing characters" instead.
TEST(TableStyleDefJson, TrailingCommaInText) {
  auto r = json::read_json_text<TableStyleDef>(R"(["a","b",{},{},{},{},{},{},{},{},{},{},{},{},{},null,])");
  // Stops the test if the read succeeded, since the next line needs an error to look at.
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "trailing comma");
}

}  // namespace
}  // namespace dravo
