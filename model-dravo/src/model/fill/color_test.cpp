/*
 * Pins the JSON reading and writing of theme slots, model colours and both kinds of fill through
 * tables run by check_cases. A row pairs an input with the form it is written back in or with the
 * exact error message; a third string, where present, is a second, different outcome for the same
 * input. Two tests call the JSON functions directly, for error positions and for a NaN tint. Since
 * messages are matched word for word, renaming or reordering anything in the declarations shows up
 * here.
 */
#include "model/fill/color.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/fill/chart_fill.hpp"
#include "model/fill/fill.hpp"
#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The single written form for red: upper-case digits, no "#" and no leading extra pair. Rows that
// spell red differently all compare against it, which shows that the spelling read is not kept.
constexpr std::string_view kRed = R"({"kind":"rgb","value":"FF0000"})";

// A slot may be given as its bare name or as a map with that name as its one key and null as its
// value; it is written back bare, so {"dark2":null} becomes "dark2". Names match by exact case,
// and a second key in the map is refused. The unknown-variant message lists all twelve names in
// order, so a changed slot list needs this text changed too.
TEST(ThemeColorSlotJson, NamesAndForms) {
  const JsonCase cases[] = {
      {R"("accent1")", R"("accent1")"},
      {R"("followedHyperlink")", R"("followedHyperlink")"},
      {R"({"dark2":null})", R"("dark2")"},
      {R"({"dark2":{}})", "invalid type: map, expected unit", R"("dark2")"},
      {R"("Accent1")",
       "unknown variant `Accent1`, expected one of `dark1`, `light1`, `dark2`, `light2`, `accent1`, `accent2`, "
       "`accent3`, `accent4`, `accent5`, `accent6`, `hyperlink`, `followedHyperlink`"},
      {"4", "expected value", "invalid type: integer `4`, expected string or map"},
      {"null", "expected value", "invalid type: null, expected string or map"},
      {R"({"dark1":null,"light1":null})", "expected value", "invalid value: map, expected map with a single key"},
  };
  check_cases<ThemeColorSlot>(cases);
}

// One leading "#" is dropped, and of eight digits the first two are ignored whatever they hold:
// "#12ff0000" becomes "12ff0000", then "ff0000", and is written as "FF0000".
TEST(ColorJson, RgbHexText) {
  // Characters are checked before length: "FF0000 " has seven characters but is reported for its
  // space, not its length. The length in a message leaves out the "#" while the quoted text keeps
  // it, so "#FF00000" is reported with length 7. Only one "#" is dropped, so the second one in
  // "##FF0000" counts as an invalid character.
  const JsonCase cases[] = {
      {R"({"kind":"rgb","value":"FF0000"})", kRed},
      {R"({"kind":"rgb","value":"#FF0000"})", kRed},
      {R"({"kind":"rgb","value":"#ff0000"})", kRed},
      {R"({"kind":"rgb","value":"ff0000"})", kRed},
      {R"({"kind":"rgb","value":"00FF0000"})", kRed},
      {R"({"kind":"rgb","value":"#12ff0000"})", kRed},
      {R"(["rgb","ff0000"])", kRed},
      {R"({"kind":"rgb","value":"0a0B0c"})", R"({"kind":"rgb","value":"0A0B0C"})"},
      {R"({"kind":"rgb","value":""})", R"(invalid hex color length 0 in "": expected 6 or 8 hex digits)"},
      {R"({"kind":"rgb","value":"#"})", R"(invalid hex color length 0 in "#": expected 6 or 8 hex digits)"},
      {R"({"kind":"rgb","value":"FF000"})", R"(invalid hex color length 5 in "FF000": expected 6 or 8 hex digits)"},
      {R"({"kind":"rgb","value":"#FF00000"})",
       R"(invalid hex color length 7 in "#FF00000": expected 6 or 8 hex digits)"},
      {R"({"kind":"rgb","value":"##FF0000"})", R"(invalid character in hex color "##FF0000")"},
      {R"({"kind":"rgb","value":"FF00G0"})", R"(invalid character in hex color "FF00G0")"},
      {R"({"kind":"rgb","value":" FF0000"})", R"(invalid character in hex color " FF0000")"},
      {R"({"kind":"rgb","value":"FF0000 "})", R"(invalid character in hex color "FF0000 ")"},
      {R"({"kind":"rgb","value":"0xFF0000"})", R"(invalid character in hex color "0xFF0000")"},
      // The quoted text escapes what cannot be shown as it is.
      {R"({"kind":"rgb","value":"a\"b\\"})", R"(invalid character in hex color "a\"b\\")"},
      {R"({"kind":"rgb","value":"\u0000\t\r\n"})", R"(invalid character in hex color "\0\t\r\n")"},
      {R"({"kind":"rgb","value":"\u0007\u007f"})", R"(invalid character in hex color "\u{7}\u{7f}")"},
      {R"({"kind":"rgb","value":"FF0000\u0301"})", R"(invalid character in hex color "FF0000\u{301}")"},
      {R"({"kind":"rgb","value":"\u00e9\u4e2d"})", "invalid character in hex color \"\u00e9\u4e2d\""},
      {R"({"kind":"rgb","value":"\u200b"})", R"(invalid character in hex color "\u{200b}")"},
      {R"({"kind":"rgb","value":12})", "invalid type: integer `12`, expected a string"},
      {R"({"kind":"rgb","value":null})", "invalid type: null, expected a string"},
  };
  check_cases<Color>(cases);
}

// A colour is read from an object with "kind" and "value" in either order, or from a two-element
// array, and is written as the object with "kind" first. Unknown keys are skipped, both beside
// "kind" and inside the theme value, where "shade" disappears. An automatic colour may omit its
// value or give null in the object, but the array must still have both places: ["auto",null] is
// read and ["auto"] is not.
TEST(ColorJson, KindsValuesAndForms) {
  // A repeated key is an error even when both values agree, and it is reported ahead of a missing
  // one: {"kind":"rgb","kind":"auto"} names the duplicate although "value" is absent too. With
  // both theme members missing, "slot" is named first, as in the declaration. A tint of 3.5 comes
  // back unchanged because reading does not clamp, and whole tints gain a decimal, -1 becoming
  // -1.0.
  const JsonCase cases[] = {
      {R"({"kind":"auto"})", R"({"kind":"auto"})"},
      {R"({"kind":"auto","value":null})", R"({"kind":"auto"})"},
      {R"({"value":null,"kind":"auto"})", R"({"kind":"auto"})"},
      {R"(["auto",null])", R"({"kind":"auto"})"},
      {R"({"kind":"auto","value":0})", "invalid type: integer `0`, expected unit variant Color::Auto"},
      {R"({"kind":"auto","value":{}})", "invalid type: map, expected unit variant Color::Auto"},
      {R"(["auto",false])", "invalid type: boolean `false`, expected unit variant Color::Auto"},
      {R"({"value":{"tint":0.5,"slot":"accent1"},"kind":"theme"})",
       R"({"kind":"theme","value":{"slot":"accent1","tint":0.5}})"},
      {R"({"kind":"theme","value":{"slot":{"accent2":null},"tint":-1}})",
       R"({"kind":"theme","value":{"slot":"accent2","tint":-1.0}})"},
      {R"({"kind":"theme","value":{"slot":"dark1","tint":3.5,"shade":1}})",
       R"({"kind":"theme","value":{"slot":"dark1","tint":3.5}})"},
      {R"({"kind":{"theme":null},"value":{"slot":"light1","tint":0}})",
       R"({"kind":"theme","value":{"slot":"light1","tint":0.0}})"},
      {R"({"kind":{"theme":{}},"value":{"slot":"light1","tint":0}})", "invalid type: map, expected unit",
       R"({"kind":"theme","value":{"slot":"light1","tint":0.0}})"},
      {R"({"kind":"theme","value":{"slot":"accent1"}})", "missing field `tint`"},
      {R"({"kind":"theme","value":{}})", "missing field `slot`"},
      {R"({"kind":"theme","value":{"tint":0,"slot":"dark1","tint":1}})", "duplicate field `tint`"},
      {R"({"kind":"theme","value":{"slot":"dark1","slot":"dark1","tint":1}})", "duplicate field `slot`"},
      {R"({"kind":"theme","value":["accent1",0.5]})",
       "invalid type: sequence, expected struct variant Color::Theme"},
      {R"({"kind":"theme","value":{"slot":"accent1","tint":null}})", "invalid type: null, expected f64"},
      {R"({"kind":"theme"})", "missing field `value`"},
      {R"({"kind":"rgb"})", "missing field `value`"},
      {R"({"value":"FF0000"})", "missing field `kind`"},
      {R"({})", "missing field `kind`"},
      {R"({"x":[1,{"y":2}],"kind":"rgb","z":null,"value":"FF0000","w":{}})", kRed},
      {R"({"kind":"rgb","kind":"auto"})", "duplicate field `kind`"},
      {R"({"kind":"rgb","value":"FF0000","kind":"rgb"})", "duplicate field `kind`"},
      {R"({"kind":"rgb","value":"FF0000","value":"FF0000"})", "duplicate field `value`"},
      {R"({"value":"FF0000","value":"FF0000","kind":"rgb"})", "duplicate field `value`"},
      {R"({"kind":"Theme"})", "unknown variant `Theme`, expected one of `auto`, `rgb`, `theme`"},
      {R"({"kind":1,"value":"FF0000"})", "expected value", "invalid type: integer `1`, expected string or map"},
      {R"([])", "invalid length 0, expected adjacently tagged enum Color"},
      {R"(["auto"])", "invalid length 1, expected adjacently tagged enum Color"},
      {R"([{"rgb":null},"FF0000"])", "invalid type: map, expected variant identifier"},
      {R"([1,"FF0000"])", "invalid type: integer `1`, expected variant identifier", kRed},
      {R"([2,{"slot":"hyperlink","tint":0.25}])", "invalid type: integer `2`, expected variant identifier",
       R"({"kind":"theme","value":{"slot":"hyperlink","tint":0.25}})"},
      {R"([3,"FF0000"])", "invalid type: integer `3`, expected variant identifier",
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"(["rgb","FF0000",1])", "trailing characters", "invalid length 3, expected 2 elements in sequence"},
      {R"("FF0000")", R"(invalid type: string "FF0000", expected adjacently tagged enum Color)"},
      {"null", "invalid type: null, expected adjacently tagged enum Color"},
      {"7", "invalid type: integer `7`, expected adjacently tagged enum Color"},
  };
  // The rows with a number in the array's first place show, in their third string, that it can
  // count as a variant index from 0: 1 gives rgb, 2 gives theme and 3 is out of range. These
  // outcomes therefore depend on the order auto, rgb, theme in the declaration. A number under the
  // "kind" key is refused in both outcomes.
  check_cases<Color>(cases);
}

// text() is the message followed by line and column, both counted from 1.
TEST(ColorJson, TextErrorsCarryTheirPosition) {
  // Column 27 of the second line is the brace that closes the inner object, the point at which
  // "tint" is known to be missing. The count starts at the space after the line break, which is
  // column 1.
  auto e = json::read_json_text<Color>("{\"kind\":\"theme\",\n \"value\":{\"slot\":\"accent1\"}}");
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().text(), "missing field `tint` at line 2 column 27");
  // The comma is at column 16, but the error is placed at column 17, on the bracket that shows no
  // element follows.
  auto t = json::read_json_text<Color>(R"(["rgb","FF0000",])");
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().text(), "trailing comma at line 1 column 17");
}

// JSON has no NaN, so such a tint cannot survive a round trip: it is written as null, and reading
// null as a number fails rather than quietly giving 0.
TEST(ColorJson, NonFiniteTintIsWrittenAsNullAndRefused) {
  const Color c = ColorTheme{ThemeColorSlot::accent1, std::numeric_limits<double>::quiet_NaN()};
  const std::string text = json::to_json(c);
  EXPECT_EQ(text, R"({"kind":"theme","value":{"slot":"accent1","tint":null}})");
  auto back = json::read_json_text<Color>(text);
  // An assertion, not an expectation, since the next line uses the error and must not run if the
  // read succeeded.
  ASSERT_FALSE(back);
  // The message member is compared here instead of text(), so the expected string has no line and
  // column.
  EXPECT_EQ(back.error().message, "invalid type: null, expected f64");
  // Such a colour equals nothing, itself included.
  EXPECT_FALSE(c == c);
}

// A solid fill holds a whole colour as its value, so two kind/value objects nest. The inner colour
// is normalised by its own rules, "00ff00" becoming "00FF00", and its errors come through
// unchanged, as the row with "F" shows.
TEST(FillJson, NoneAndSolid) {
  // An absent value and a null one fail differently for "solid": the first is a missing field of
  // the fill, while null is passed on to the colour, so that message names Color instead of Fill.
  const JsonCase cases[] = {
      {R"({"kind":"none"})", R"({"kind":"none"})"},
      {R"({"kind":"none","value":null})", R"({"kind":"none"})"},
      {R"({"value":null,"kind":"none"})", R"({"kind":"none"})"},
      {R"(["none",null])", R"({"kind":"none"})"},
      {R"({"kind":"none","value":0})", "invalid type: integer `0`, expected unit variant Fill::None"},
      {R"({"kind":"none","value":{}})", "invalid type: map, expected unit variant Fill::None"},
      {R"(["none"])", "invalid length 1, expected adjacently tagged enum Fill"},
      {R"([])", "invalid length 0, expected adjacently tagged enum Fill"},
      {R"({"kind":"solid"})", "missing field `value`"},
      {R"({"kind":"solid","value":null})", "invalid type: null, expected adjacently tagged enum Color"},
      {R"({"x":1,"value":{"kind":"auto"},"kind":"solid","y":[]})", R"({"kind":"solid","value":{"kind":"auto"}})"},
      {R"({"kind":{"solid":null},"value":{"kind":"rgb","value":"00ff00"}})",
       R"({"kind":"solid","value":{"kind":"rgb","value":"00FF00"}})"},
      {R"({"kind":"Solid"})", "unknown variant `Solid`, expected `none` or `solid`"},
      {R"({"kind":1})", "expected value", "invalid type: integer `1`, expected string or map"},
      {R"([1,{"kind":"auto"}])", "invalid type: integer `1`, expected variant identifier",
       R"({"kind":"solid","value":{"kind":"auto"}})"},
      {R"([2,{"kind":"auto"}])", "invalid type: integer `2`, expected variant identifier",
       "invalid value: integer `2`, expected variant index 0 <= i < 2"},
      {R"(["solid",{"kind":"auto"},1])", "trailing characters", "invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"solid","value":{"kind":"rgb","value":"F"}})",
       R"(invalid hex color length 1 in "F": expected 6 or 8 hex digits)"},
      {"null", "invalid type: null, expected adjacently tagged enum Fill"},
  };
  // With two variants the message reads "`none` or `solid`", whereas the three of Color are
  // introduced by "one of"; adding a kind of fill would change this wording as well as the index
  // limit of 2.
  check_cases<Fill>(cases);
}

// Here the tag lies among the members instead of wrapping them, so there is no "value" key. In the
// array form the tag comes first and the lengths in messages leave it out:
// ["solid",{"kind":"auto"},2] is reported as length 2 where 1 was expected.
TEST(ChartFillJson, TaggedByType) {
  // For "none" a "color" member is skipped unread, so even the number 5 is accepted there. An
  // empty array counts as a missing tag, not as a wrong length. Unlike "kind" in a model colour, a
  // number under "type" has an outcome in which it selects the variant by index.
  const JsonCase cases[] = {
      {R"({"type":"none"})", R"({"type":"none"})"},
      {R"({"type":"none","color":5})", R"({"type":"none"})"},
      {R"({"color":{"kind":"auto"},"type":"solid"})", R"({"type":"solid","color":{"kind":"auto"}})"},
      {R"(["solid",{"kind":"rgb","value":"#0000ff"}])", R"({"type":"solid","color":{"kind":"rgb","value":"0000FF"}})"},
      {R"(["none"])", R"({"type":"none"})"},
      {R"(["none",1])", "invalid length 1, expected 0 elements in sequence"},
      {R"(["solid"])", "invalid length 0, expected struct variant Fill::Solid with 1 element"},
      {R"(["solid",{"kind":"auto"},2])", "invalid length 2, expected 1 element in sequence"},
      {R"({"type":"solid"})", "missing field `color`"},
      {R"({})", "missing field `type`"},
      {R"([])", "missing field `type`"},
      {R"({"type":"none","type":"none"})", "duplicate field `type`"},
      {R"({"type":1,"color":{"kind":"auto"}})", "invalid type: integer `1`, expected variant identifier",
       R"({"type":"solid","color":{"kind":"auto"}})"},
      {R"({"type":3})", "invalid type: integer `3`, expected variant identifier",
       "invalid value: integer `3`, expected variant index 0 <= i < 2"},
      {R"({"type":"Solid"})", "unknown variant `Solid`, expected `none` or `solid`"},
      {R"("none")", R"(invalid type: string "none", expected internally tagged enum Fill)"},
  };
  // The bare string "none" is refused although that variant has no members; the tag must sit in an
  // object or an array.
  check_cases<ChartFill>(cases);
}

}  // namespace
}  // namespace dravo
