// Line, shape and text formats, read both ways, and text format equality.
#include "model/chart/formats.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// The tail of the reader's unknown-variant message, shared by the `Dash` and `dotted` cases below.
// It lists the names in the reader's order, so adding, renaming or reordering a dash means
// changing it here too. The cases wrap their own half in std::string because two C strings cannot
// be joined with +.
constexpr const char* kDashes =
    "expected one of `solid`, `dot`, `dash`, `lgDash`, `dashDot`, `lgDashDot`, `lgDashDotDot`, `sysDash`, "
    "`sysDot`, `sysDashDot`, `sysDashDotDot`";

// A case holds an input and the expected result: "ok" with the JSON written back, or "err" with
// the message. One expected string stands for both readers. Where there are two, the first is for
// reading text and the second for reading a parsed tree, as with `{"lgDash":{}}`, which fails from
// text but gives `lgDash` from a tree.
TEST(LineFormat, Cases) {
  // An array fills the fields in declaration order, so `[true]` sets none, and a fifth element is
  // one too many. Width takes the whole int64 range, but 9223372036854775808 is one past it, and
  // 1e4 is refused as floating point although its value is whole. A null means absent for the
  // optional fields but is an error for none, which is a plain bool with a default. Repeating a
  // member fails even if both values are null.
  check_cases<LineFormat>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {"[true]", R"(ok {"none":true})"},
      {R"({"none":false,"cap":"round"})", "ok {}"},
      {R"({"color":{"kind":"auto"},"none":true})", R"(ok {"none":true,"color":{"kind":"auto"}})"},
      {R"({"width":12700,"dash":"sysDot"})", R"(ok {"width":12700,"dash":"sysDot"})"},
      {R"({"width":-5,"dash":{"sysDot":null}})", R"(ok {"width":-5,"dash":"sysDot"})"},
      {R"({"dash":{"lgDash":{}}})", "err invalid type: map, expected unit", R"(ok {"dash":"lgDash"})"},
      {R"({"width":null,"color":null,"dash":null})", "ok {}"},
      {R"({"width":9223372036854775807})", R"(ok {"width":9223372036854775807})"},
      {R"({"width":-9223372036854775808})", R"(ok {"width":-9223372036854775808})"},
      {R"({"none":null})", "err invalid type: null, expected a boolean"},
      {R"({"width":12700.0})", "err invalid type: floating point `12700.0`, expected i64"},
      {R"({"width":1e4})", "err invalid type: floating point `10000.0`, expected i64"},
      {R"({"width":9223372036854775808})", "err invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"dash":"Dash"})", std::string("err unknown variant `Dash`, ") + kDashes},
      {R"({"dash":"dotted"})", std::string("err unknown variant `dotted`, ") + kDashes},
      {R"({"dash":2})", "err expected value", "err invalid type: integer `2`, expected string or map"},
      {R"({"dash":{}})", "err expected value", "err invalid value: map, expected map with a single key"},
      {R"({"dash":{"dot":1}})", "err invalid type: integer `1`, expected unit"},
      {R"({"color":{"kind":"rgb","value":"red"}})", "err invalid character in hex color \"red\""},
      {R"({"none":true,"none":true})", "err duplicate field `none`"},
      {R"({"color":null,"color":null})", "err duplicate field `color`"},
      {R"({"width":1,"width":1})", "err duplicate field `width`"},
      {R"({"dash":"dot","dash":"dot"})", "err duplicate field `dash`"},
      {"[false,null,null,null,null]", "err trailing characters",
       "err invalid length 5, expected 4 elements in sequence"},
      {"0", "err invalid type: integer `0`, expected struct LineFormat"},
  });
}

TEST(ShapeFormat, Cases) {
  // A fill of type none is a value and is written back, while a null fill counts as absent and
  // disappears. In the array form null keeps a place open: `[{"type":"none"},null,true]` skips
  // line so that true lands on shadow. An error inside a nested format comes out with its own
  // message, without naming the outer field, as the string width under line shows.
  check_cases<ShapeFormat>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"shadow":false})", "ok {}"},
      {R"({"shadow":true,"line":{"none":true},"fill":{"type":"solid","color":{"kind":"auto"}}})",
       R"(ok {"fill":{"type":"solid","color":{"kind":"auto"}},"line":{"none":true},"shadow":true})"},
      {R"([{"type":"none"},null,true])", R"(ok {"fill":{"type":"none"},"shadow":true})"},
      {R"({"fill":null,"line":null})", "ok {}"},
      {R"({"shadow":null})", "err invalid type: null, expected a boolean"},
      {R"({"fill":{"type":"pattern"}})",
       "err unknown variant `pattern`, expected one of `none`, `solid`, `gradient`, `picture`"},
      {R"({"line":{"width":"1"}})", "err invalid type: string \"1\", expected i64"},
      {R"({"fill":null,"fill":null})", "err duplicate field `fill`"},
      {R"({"line":{},"line":{}})", "err duplicate field `line`"},
      {R"({"shadow":true,"shadow":true})", "err duplicate field `shadow`"},
      {"[null,null,false,null]", "err trailing characters", "err invalid length 4, expected 3 elements in sequence"},
      {"true", "err invalid type: boolean `true`, expected struct ShapeFormat"},
  });
}

TEST(TextFormat, Cases) {
  // Omission depends on absence, not on a value looking empty: bold false, rotation 0 and an empty
  // font all survive the round trip. Size is a double, so 12 comes back as 12.0. Rotation must fit
  // 32 bits, and 2147483648 and -2147483649 each lie one step outside. Seven nulls fail on length
  // alone, since null is accepted for each of the six fields.
  check_cases<TextFormat>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"size":12})", R"(ok {"size":12.0})"},
      {R"({"size":10.5,"bold":false})", R"(ok {"size":10.5,"bold":false})"},
      {R"({"rotation":-90,"font":"Calibri"})", R"(ok {"font":"Calibri","rotation":-90})"},
      {R"({"bold":null,"italic":null,"font":null,"size":null,"color":null,"rotation":null})", "ok {}"},
      {R"(["Arial",9,true,false,{"kind":"theme","value":{"slot":"accent1","tint":0.5}},45])",
       R"(ok {"font":"Arial","size":9.0,"bold":true,"italic":false,)"
       R"("color":{"kind":"theme","value":{"slot":"accent1","tint":0.5}},"rotation":45})"},
      {R"({"font":"","size":-1,"rotation":0})", R"(ok {"font":"","size":-1.0,"rotation":0})"},
      {R"({"rotation":2147483648})", "err invalid value: integer `2147483648`, expected i32"},
      {R"({"rotation":-2147483649})", "err invalid value: integer `-2147483649`, expected i32"},
      {R"({"rotation":1e1})", "err invalid type: floating point `10.0`, expected i32"},
      {R"({"bold":"yes"})", "err invalid type: string \"yes\", expected a boolean"},
      {R"({"size":"12"})", "err invalid type: string \"12\", expected f64"},
      {R"({"font":1})", "err invalid type: integer `1`, expected a string"},
      {R"({"font":"a","font":"b"})", "err duplicate field `font`"},
      {R"({"size":1,"size":1})", "err duplicate field `size`"},
      {R"({"bold":null,"bold":true})", "err duplicate field `bold`"},
      {R"({"italic":true,"italic":true})", "err duplicate field `italic`"},
      {R"({"color":null,"color":null})", "err duplicate field `color`"},
      {R"({"rotation":1,"rotation":1})", "err duplicate field `rotation`"},
      {"[null,null,null,null,null,null,null]", "err trailing characters",
       "err invalid length 7, expected 6 elements in sequence"},
      {"null", "err invalid type: null, expected struct TextFormat"},
  });
}

TEST(TextFormat, Equality) {
  // The same two objects run through the whole test, so each step builds on the values left by the
  // one before. A mismatch has to be repaired before the next check, or that check would be
  // decided by the old difference.
  TextFormat a, b;
  EXPECT_TRUE(text_format_eq(a, b));
  a.bold = false;
  EXPECT_FALSE(text_format_eq(a, b)) << "an absent bold differs from false";
  b.bold = false;
  a.size = 12;
  b.size = 12.0;
  EXPECT_TRUE(text_format_eq(a, b));
  // The two zeros differ in their sign bit but compare equal as numbers, so a bytewise comparison
  // would fail here.
  a.size = 0.0;
  b.size = -0.0;
  EXPECT_TRUE(text_format_eq(a, b));
  a.size = b.size = std::nan("");
  EXPECT_FALSE(text_format_eq(a, b)) << "a size that is not a number equals nothing";
  // Even an object compared with itself is unequal while its size is NaN, so equality must not
  // take a shortcut through the address.
  EXPECT_FALSE(text_format_eq(a, a));
  // Clears the NaN. If it stayed, the later EXPECT_TRUE checks would fail and the EXPECT_FALSE
  // checks would pass whatever the font or colour.
  a.size = b.size = 10;
  a.font = "Arial";
  b.font = "arial";
  // Font names are compared exactly, with case: `Arial` is not `arial`.
  EXPECT_FALSE(text_format_eq(a, b));
  b.font = "Arial";
  a.color = Color{ColorTheme{ThemeColorSlot::accent1, 0.25}};
  b.color = Color{ColorTheme{ThemeColorSlot::accent1, 0.25}};
  EXPECT_TRUE(text_format_eq(a, b));
  b.color = Color{ColorTheme{ThemeColorSlot::accent2, 0.25}};
  EXPECT_FALSE(text_format_eq(a, b));
  a.color = b.color = Color{ColorTheme{ThemeColorSlot::accent1, std::nan("")}};
  EXPECT_FALSE(text_format_eq(a, b)) << "a tint that is not a number equals nothing";
  a.color = Color{ColorAuto{}};
  b.color = Color{ColorAuto{}};
  EXPECT_TRUE(text_format_eq(a, b));
  // Everything else is equal again at this point, so the result rests on -90 against an absent
  // rotation.
  a.rotation = -90;
  EXPECT_FALSE(text_format_eq(a, b));
}

TEST(TextFormat, NonFiniteSizeIsWrittenAsNull) {
  TextFormat t;
  t.size = std::numeric_limits<double>::infinity();
  // JSON has no literal for infinity. The size is present, so the member is not omitted and null
  // takes the place of the number. Since a null size reads as absent, the value does not survive a
  // round trip.
  EXPECT_EQ(json::to_json(t), R"({"size":null})");
}

}  // namespace
}  // namespace dravo
