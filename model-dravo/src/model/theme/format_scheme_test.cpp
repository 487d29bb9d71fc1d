/*
 * Checks the JSON forms of a format scheme and its line and effect styles, then the built-in
 * default scheme. The tables give an input and either the text written back or the error message;
 * a third string is a second expected outcome for the same input. Errors raised while a field is
 * being read come before those for missing fields, which are looked for in declaration order once
 * the input ends. One test covers a value that can be written but not read again.
 */
#include "model/theme/format_scheme.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The dash appears although most inputs expecting this text omit it: it has a default on reading
// but is not left out on writing.
constexpr std::string_view kNoFillLine = R"({"width":12700,"fill":{"kind":"none"},"dash":"solid"})";

// Width and fill are required, dash falls back to solid. A width must be written as an integer:
// 12700.0 and 1.27e4 are refused though their values are whole, and 9223372036854775808 is one
// past the largest 64-bit value. Negative widths are kept. A null dash is an error, since a
// default covers absence only. An unknown "cap" is skipped, and "Width" counts as unknown, which
// leaves width missing.
TEST(StyleLineJson, Forms) {
  const JsonCase cases[] = {
      {R"({"width":12700,"fill":{"kind":"none"}})", kNoFillLine},
      {R"({"fill":{"kind":"none"},"cap":"rnd","width":12700})", kNoFillLine},
      {R"([12700,{"kind":"none"}])", kNoFillLine},
      {R"([12700,{"kind":"none"},"dot"])", R"({"width":12700,"fill":{"kind":"none"},"dash":"dot"})"},
      {R"({"width":-5,"fill":{"kind":"none"},"dash":{"dash":null}})",
       R"({"width":-5,"fill":{"kind":"none"},"dash":"dash"})"},
      {R"([12700])", "invalid length 1, expected struct StyleLine with 3 elements"},
      {R"([])", "invalid length 0, expected struct StyleLine with 3 elements"},
      {R"([1,{"kind":"none"},"solid",0])", "trailing characters", "invalid length 4, expected 3 elements in sequence"},
      {R"({"width":12700.0,"fill":{"kind":"none"}})", "invalid type: floating point `12700.0`, expected i64"},
      {R"({"width":12700.5,"fill":{"kind":"none"}})", "invalid type: floating point `12700.5`, expected i64"},
      {R"({"width":1.27e4,"fill":{"kind":"none"}})", "invalid type: floating point `12700.0`, expected i64"},
      {R"({"width":9223372036854775808,"fill":{"kind":"none"}})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"Width":12700,"fill":{"kind":"none"}})", "missing field `width`"},
      {R"({})", "missing field `width`"},
      {R"({"width":1})", "missing field `fill`"},
      {R"({"width":1,"fill":{"kind":"none"},"dash":null})", "expected value",
       "invalid type: null, expected string or map"},
      {R"({"width":1,"fill":{"kind":"none"},"dash":"Dot"})",
       "unknown variant `Dot`, expected one of `solid`, `dash`, `dot`"},
      {R"({"width":1,"width":2})", "duplicate field `width`"},
      {R"("solid")", R"(invalid type: string "solid", expected struct StyleLine)"},
  };
  check_cases<StyleLine>(cases);
}

// The shadow itself is optional, so {}, null and [] all give an empty style, but once present it
// needs all four of its members, even those the C++ struct initialises. The direction is a
// floating-point number, so 90 is accepted and written back as 90.0, whereas blur is an integer
// and refuses 0.5.
TEST(EffectStyleJson, Forms) {
  constexpr std::string_view kShadow =
      R"({"shadow":{"blur":1,"distance":2,"directionDeg":90.0,"color":{"base":{"kind":"placeholder"}}}})";
  const JsonCase cases[] = {
      {"{}", "{}"},
      {R"({"shadow":null})", "{}"},
      {"[]", "{}"},
      {"[null]", "{}"},
      {R"({"shadow":{"blur":1,"distance":2,"directionDeg":90,"color":{"base":{"kind":"placeholder"}}}})", kShadow},
      {R"([[1,2,90,{"base":{"kind":"placeholder"}}]])", kShadow},
      {R"({"shadow":{"color":{"base":{"kind":"placeholder"}}}})", "missing field `blur`"},
      {R"({"shadow":{"blur":1,"color":{"base":{"kind":"placeholder"}}}})", "missing field `distance`"},
      {R"({"shadow":{"blur":1,"distance":1,"color":{"base":{"kind":"placeholder"}}}})",
       "missing field `directionDeg`"},
      {R"({"shadow":{"blur":1,"distance":1,"directionDeg":0}})", "missing field `color`"},
      {R"({"shadow":[1,2,3]})", "invalid length 3, expected struct StyleShadow with 4 elements"},
      {R"({"shadow":{"blur":1,"distance":1,"directionDeg":null,"color":{"base":{"kind":"placeholder"}}}})",
       "invalid type: null, expected f64"},
      {R"({"shadow":{"blur":0.5,"distance":1,"directionDeg":0,"color":{"base":{"kind":"placeholder"}}}})",
       "invalid type: floating point `0.5`, expected i64"},
      {R"({"shadow":5})", "invalid type: integer `5`, expected struct StyleShadow"},
      {"[null,null]", "trailing characters", "invalid length 2, expected 1 element in sequence"},
      {"null", "invalid type: null, expected struct EffectStyle"},
  };
  check_cases<EffectStyle>(cases);
}

// JSON has no infinity, so the direction is written as null. Reading wants a number there and
// fails, so such a style is lost on the way back rather than silently changed to another angle.
TEST(EffectStyleJson, NonFiniteDirectionDoesNotReadBack) {
  EffectStyle e{StyleShadow{1, 2, std::numeric_limits<double>::infinity(), StyleColor{}}};
  const std::string text = json::to_json(e);
  EXPECT_EQ(text,
            R"({"shadow":{"blur":1,"distance":2,"directionDeg":null,"color":{"base":{"kind":"placeholder"}}}})");
  auto back = json::read_json_text<EffectStyle>(text);
  // The read must have failed before its error can be looked at.
  ASSERT_FALSE(back);
  EXPECT_EQ(back.error().message, "invalid type: null, expected f64");
}

// All five members are required, and an empty list has to be given as [], not null or left out.
// The row named "x" mixes the forms: the line [1,{"kind":"none"}] gains its solid dash, the effect
// style {} stays empty, and the array ["solid",{...}] is written back as an object with kind and
// value.
TEST(FormatSchemeJson, Forms) {
  constexpr std::string_view kEmpty = R"({"name":"","fillStyles":[],"lineStyles":[],"effectStyles":[],"bgFillStyles":[]})";
  const JsonCase cases[] = {
      {kEmpty, kEmpty},
      {R"({"bgFillStyles":[],"effectStyles":[],"lineStyles":[],"fillStyles":[],"name":""})", kEmpty},
      {R"(["",[],[],[],[]])", kEmpty},
      {R"(["x",[{"kind":"none"}],[[1,{"kind":"none"}]],[{}],[["solid",{"base":["scheme","accent1"]}]]])",
       R"({"name":"x","fillStyles":[{"kind":"none"}],"lineStyles":[{"width":1,"fill":{"kind":"none"},"dash":"solid"}],"effectStyles":[{}],"bgFillStyles":[{"kind":"solid","value":{"base":{"kind":"scheme","value":"accent1"}}}]})"},
      {R"(["",[],[],[]])", "invalid length 4, expected struct FormatScheme with 5 elements"},
      {R"(["",[],[],[],[],[]])", "trailing characters", "invalid length 6, expected 5 elements in sequence"},
      {R"({"fillStyles":[]})", "missing field `name`"},
      {R"({"name":"","fillStyles":[],"lineStyles":[],"bgFillStyles":[]})", "missing field `effectStyles`"},
      {R"({"name":"","fillStyles":null})", "invalid type: null, expected a sequence"},
      {R"({"name":1})", "invalid type: integer `1`, expected a string"},
      {R"({"name":"","fillStyles":[{"kind":"none"},{"kind":"solid"}]})", "missing field `value`"},
      {"null", "invalid type: null, expected struct FormatScheme"},
  };
  check_cases<FormatScheme>(cases);
}

TEST(FormatScheme, DefaultIsOfficeWithThreeOfEach) {
  const FormatScheme s = default_format_scheme();
  EXPECT_EQ(s.name, "Office");
  EXPECT_EQ(s.fill_styles.size(), 3u);
  EXPECT_EQ(s.line_styles.size(), 3u);
  EXPECT_EQ(s.effect_styles.size(), 3u);
  EXPECT_EQ(s.bg_fill_styles.size(), 3u);
  // A second call must give an equal scheme, so the result cannot depend on an earlier call.
  EXPECT_EQ(s, default_format_scheme());
}

}  // namespace
}  // namespace dravo
