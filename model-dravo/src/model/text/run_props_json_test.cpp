/*
 * Checks how RunProperties is read from and written to JSON, in both its object form and its array
 * form. A table row pairs an input with its expected outcome, "ok" with the text written back or
 * "err" with the message; a third string, where present, is a second expected outcome for the same
 * input. Two more tests work without the table, one for the place of the last array element and
 * one for values set in C++. All rest on the field names and order declared in the header, so a
 * change there must be carried into the rows.
 */
#include "model/text/run_props.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// One null per field of RunProperties, left without brackets so that a row can add them, and
// further elements, by joining literals. The count must match the declaration: one null more makes
// 23 and is refused as too long.
#define NULLS_22 "null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null"

// Absent and null both leave a property unset, yet a name given twice is an error even if its
// first value was null. Names are case-sensitive and unknown ones are skipped, so "Bold" yields
// {}. Array elements go by position: in [null,1800] the null leaves font unset and 1800 lands in
// size, which is 18 points. The number rows sit at or past the edges of their types: 65535 fits
// the 16-bit scale, 70000 does not, and 2147483648 is one past the largest charSpacing.
constexpr Case kRunPropsCases[] = {
    // Nothing set, from every form.
    {R"({})", "ok {}"},
    {R"([])", "ok {}"},
    {"[" NULLS_22 "]", "ok {}"},
    {R"({"font":null,"size":null,"bold":null,"italic":null,"underline":null,"strike":null,"color":null,"highlight":null,"verticalAlign":null,"smallCaps":null,"allCaps":null,"doubleStrike":null,"charSpacing":null,"scale":null,"kerning":null,"position":null,"outline":null,"shadow":null,"emboss":null,"imprint":null,"hidden":null,"rtl":null})",
     "ok {}"},
    // A false flag is set; a null one is not.
    {R"({"bold":false})", R"(ok {"bold":false})"},
    {R"({"bold":null})", "ok {}"},
    {R"({"bold":true,"bold":true})", "err duplicate field `bold`"},
    {R"({"bold":null,"bold":true})", "err duplicate field `bold`"},
    {R"({"Bold":true})", "ok {}"},
    {R"([null,1800])", R"(ok {"size":1800})"},
    {"[" NULLS_22 ",null]", "err trailing characters", "err invalid length 23, expected 22 elements in sequence"},
    {"[" NULLS_22 ",]", "err trailing comma", "syntax trailing comma"},
    // Written in table order whatever the input order.
    {R"({"rtl":true,"hidden":false,"font":{"kind":"named","value":"Calibri"}})",
     R"(ok {"font":{"kind":"named","value":"Calibri"},"hidden":false,"rtl":true})"},
    {R"({"font":{"kind":"theme","value":"minorLatin"},"size":1800,"bold":true,"italic":false,"underline":"wavy","strike":false,"color":{"kind":"rgb","value":"ff0000"},"highlight":{"kind":"theme","value":{"slot":"accent1","tint":0.5}},"verticalAlign":"superscript","smallCaps":true,"allCaps":false,"doubleStrike":true,"charSpacing":-300,"scale":65535,"kerning":1200,"position":-2147483648,"outline":true,"shadow":false,"emboss":true,"imprint":false,"hidden":true,"rtl":false})",
     R"(ok {"font":{"kind":"theme","value":"minorLatin"},"size":1800,"bold":true,"italic":false,"underline":"wavy","strike":false,"color":{"kind":"rgb","value":"FF0000"},"highlight":{"kind":"theme","value":{"slot":"accent1","tint":0.5}},"verticalAlign":"superscript","smallCaps":true,"allCaps":false,"doubleStrike":true,"charSpacing":-300,"scale":65535,"kerning":1200,"position":-2147483648,"outline":true,"shadow":false,"emboss":true,"imprint":false,"hidden":true,"rtl":false})"},
    // Names.
    {R"({"underline":"none"})", R"(ok {"underline":"none"})"},
    {R"({"underline":"Single"})",
     "err unknown variant `Single`, expected one of `none`, `single`, `double`, `dotted`, `dashed`, `wavy`, `words`"},
    {R"({"underline":{"single":null}})", R"(ok {"underline":"single"})"},
    {R"({"underline":{"single":true}})", "err invalid type: boolean `true`, expected unit"},
    {R"({"underline":{"single":null,"x":1}})", "err expected value",
     "err invalid value: map, expected map with a single key"},
    {R"({"underline":true})", "err expected value", "err invalid type: boolean `true`, expected string or map"},
    {R"({"verticalAlign":"Top"})", "err unknown variant `Top`, expected one of `baseline`, `superscript`, `subscript`"},
    {R"({"verticalAlign":[]})", "err expected value", "err invalid type: sequence, expected string or map"},
    // Numbers.
    {R"({"size":12.5})", "err invalid type: floating point `12.5`, expected u32"},
    {R"({"size":-1})", "err invalid value: integer `-1`, expected u32"},
    {R"({"scale":70000})", "err invalid value: integer `70000`, expected u16"},
    {R"({"charSpacing":2147483648})", "err invalid value: integer `2147483648`, expected i32"},
    {R"({"bold":"yes"})", R"(err invalid type: string "yes", expected a boolean)"},
    // Nested choices.
    {R"({"font":"Calibri"})", R"(err invalid type: string "Calibri", expected adjacently tagged enum FontFace)"},
    {R"({"color":{"kind":"rgb"}})", "err missing field `value`"},
    {R"(null)", "err invalid type: null, expected struct RunProperties"},
};

TEST(RunPropsJson, CaseTable) { testing::check_cases<RunProperties>(kRunPropsCases); }

TEST(RunPropsJson, ArrayFormFollowsTheTable) {
  // The 22nd element is "rtl".
  std::string text = "[";
  // 21 fields are declared before rtl. Inserting another ahead of it would make the final true
  // land in the wrong field, so this count has to grow with the declaration.
  for (int i = 0; i < 21; ++i) text += "null,";
  text += "true]";
  auto r = json::read_json_text<RunProperties>(text);
  // Stops the test on a failed read, as r is dereferenced below.
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->rtl, true);
  EXPECT_EQ(json::to_json(*r), R"({"rtl":true})");
}

TEST(RunPropsJson, EachPropertyAloneRoundTrips) {
  RunProperties full;
  full.font = FontFace{std::string("Segoe UI")};
  full.size = 4294967295u;
  // Set to false, not absent: the flag must be written and come back as false.
  full.bold = false;
  full.italic = true;
  full.underline = Underline::words;
  full.strike = true;
  full.color = Color{ColorAuto{}};
  full.highlight = Color{Rgb{1, 2, 3}};
  full.vertical_align = VerticalAlign::subscript;
  full.small_caps = false;
  full.all_caps = true;
  full.double_strike = false;
  // The smallest 32-bit value, written as a subtraction because 2147483648 does not fit in an int.
  full.char_spacing = -2147483647 - 1;
  // Zero is a set value too, so it must not be dropped as if it were the default, which is
  // absence.
  full.scale = 0;
  full.kerning = 0;
  full.position = 2147483647;
  full.outline = false;
  full.shadow = true;
  full.emboss = false;
  full.imprint = true;
  full.hidden = false;
  full.rtl = true;
  testing::check_round_trip(full);
  testing::check_round_trip(RunProperties{});
}

}  // namespace
}  // namespace dravo
