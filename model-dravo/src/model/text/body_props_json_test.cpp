/*
 * Pins how the body properties of a text box are read from JSON and written back. A table of
 * inputs and outcomes covers defaults, omitted members, choice names, number limits and the array
 * form. Separate tests tie the struct's own defaults to the codec's and check that a text error
 * knows its position. The default output is shared by the table and the defaults test, so the two
 * cannot drift apart unnoticed.
 */
#include "model/text/body_props.hpp"

#include <gtest/gtest.h>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// Holds the four members that are written even at their defaults. The closing brace is left off so
// that a case can append more members, as in DEFAULT_BODY followed by ,"columns":2}. It is a macro
// because adjacent string literals join at compile time, which a named constant could not do.
#define DEFAULT_BODY R"({"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none")"

// Missing insets take the default distances, but insets that are given must have all four sides:
// {} fails on left, and [1,2,3] on its length. The valid ranges noted in the struct are not
// enforced, so 0 or 20 columns pass; what the integer type cannot hold is refused, such as -1 or
// 4294967296 for a u32. Where two outcomes are listed, the same input ends differently by way of
// reading: an anchor of {"middle":{}} is an error in one and "middle" in the other.
constexpr Case kBodyPropsCases[] = {
    {R"({})", "ok " DEFAULT_BODY "}"},
    {R"([])", "ok " DEFAULT_BODY "}"},
    // The five members left out at their defaults.
    {R"({"vert":"horizontal","columns":1,"columnSpacing":0,"fontScale":100000,"lineReduction":0})",
     "ok " DEFAULT_BODY "}"},
    {R"({"columns":2})", "ok " DEFAULT_BODY R"(,"columns":2})"},
    {R"({"fontScale":1000,"autofit":"shrink"})",
     R"(ok {"anchor":"top","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"shrink","fontScale":1000})"},
    {R"({"lineReduction":20000,"columnSpacing":5,"vert":"stacked","wrap":false,"anchor":"bottom"})",
     R"(ok {"anchor":"bottom","wrap":false,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none","vert":"stacked","columnSpacing":5,"lineReduction":20000})"},
    // Out-of-range values are carried; only the edit that sets them checks.
    {R"({"columns":0,"insets":[-1,-2,-3,-4]})",
     R"(ok {"anchor":"top","wrap":true,"insets":{"left":-1,"top":-2,"right":-3,"bottom":-4},"autofit":"none","columns":0})"},
    {R"({"columns":20,"columnSpacing":-9223372036854775808})",
     "ok " DEFAULT_BODY R"(,"columns":20,"columnSpacing":-9223372036854775808})"},
    // Names.
    {R"({"anchor":{"middle":null}})",
     R"(ok {"anchor":"middle","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"})"},
    {R"({"anchor":{"middle":{}}})", "err invalid type: map, expected unit",
     R"(ok {"anchor":"middle","wrap":true,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"})"},
    {R"({"anchor":{"middle":null,"top":null}})", "err expected value",
     "err invalid value: map, expected map with a single key"},
    {R"({"anchor":null})", "err expected value", "err invalid type: null, expected string or map"},
    {R"({"anchor":1})", "err expected value", "err invalid type: integer `1`, expected string or map"},
    {R"({"anchor":"center"})", "err unknown variant `center`, expected one of `top`, `middle`, `bottom`"},
    {R"({"vert":"Rotate90"})",
     "err unknown variant `Rotate90`, expected one of `horizontal`, `rotate90`, `rotate270`, `stacked`"},
    {R"({"autofit":"grow"})", "err unknown variant `grow`, expected one of `none`, `shrink`, `resize`"},
    // Insets.
    {R"({"insets":{"left":0,"top":0,"right":0}})", "err missing field `bottom`"},
    {R"({"insets":{}})", "err missing field `left`"},
    {R"({"insets":[1,2,3]})", "err invalid length 3, expected struct Insets with 4 elements"},
    {R"({"insets":[1,2,3,4]})",
     R"(ok {"anchor":"top","wrap":true,"insets":{"left":1,"top":2,"right":3,"bottom":4},"autofit":"none"})"},
    {R"({"insets":[1,2,3,4,5]})", "err trailing characters", "err invalid length 5, expected 4 elements in sequence"},
    {R"({"insets":null})", "err invalid type: null, expected struct Insets"},
    {R"({"insets":{"left":0.5,"top":0,"right":0,"bottom":0}})", "err invalid type: floating point `0.5`, expected i64"},
    // Numbers and flags.
    {R"({"columns":-1})", "err invalid value: integer `-1`, expected u32"},
    {R"({"columns":1.5})", "err invalid type: floating point `1.5`, expected u32"},
    {R"({"fontScale":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
    {R"({"columnSpacing":9223372036854775808})", "err invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"wrap":0})", "err invalid type: integer `0`, expected a boolean"},
    {R"({"wrap":null})", "err invalid type: null, expected a boolean"},
    {R"({"anchor":"top","anchor":"bottom"})", "err duplicate field `anchor`"},
    {R"({"Anchor":"bottom","other":{"a":[]}})", "ok " DEFAULT_BODY "}"},
    // The array form in key order, cut off anywhere.
    {R"(["middle",false])",
     R"(ok {"anchor":"middle","wrap":false,"insets":{"left":91440,"top":45720,"right":91440,"bottom":45720},"autofit":"none"})"},
    {R"(["top",true,[0,0,0,0],"resize","rotate270",3,100,50000,10])",
     R"(ok {"anchor":"top","wrap":true,"insets":{"left":0,"top":0,"right":0,"bottom":0},"autofit":"resize","vert":"rotate270","columns":3,"columnSpacing":100,"fontScale":50000,"lineReduction":10})"},
    {R"(["top",true,[0,0,0,0],"resize","rotate270",3,100,50000,10,0])", "err trailing characters",
     "err invalid length 10, expected 9 elements in sequence"},
    {R"("top")", R"(err invalid type: string "top", expected struct BodyProps)"},
};

TEST(BodyPropsJson, CaseTable) { testing::check_cases<BodyProps>(kBodyPropsCases); }

// The defaults are stated twice, in the member initializers and in the JSON declaration. Comparing
// a fresh struct with the text that the {} case also expects makes a change to just one of them
// fail.
TEST(BodyPropsJson, DefaultsAreTheTextBoxDefaults) {
  BodyProps p;
  EXPECT_EQ(json::to_json(p), DEFAULT_BODY "}");
  // The parentheses around Insets are needed: the preprocessor would otherwise split the braces'
  // commas into extra macro arguments.
  EXPECT_EQ(p.insets, (Insets{91440, 45720, 91440, 45720}));
  // Here five members are left out of the JSON, so reading must restore them from the declared
  // defaults.
  testing::check_round_trip(p);
  // Now the omittable members all differ from their defaults and so have to be written. Columns
  // and line reduction sit at the top of their valid ranges, and 62500 is a font scale of 62.5
  // percent.
  p.vert = TextVert::rotate90;
  p.columns = 16;
  p.column_spacing = 12700;
  p.font_scale = 62500;
  p.line_reduction = 100000;
  p.autofit = Autofit::shrink;
  testing::check_round_trip(p);
}

TEST(BodyPropsJson, TextErrorsCarryThePosition) {
  auto e = json::read_json_text<BodyProps>(R"({"insets":[1,2,3]})");
  ASSERT_FALSE(e);
  EXPECT_TRUE(e.error().has_position);
  EXPECT_EQ(e.error().line, 1u);
}

}  // namespace
}  // namespace dravo
