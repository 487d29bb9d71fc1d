/*
 * Pins the JSON forms of Theme, ColorScheme, FontScheme and ThemeChoice, and the content of the
 * default format scheme. Small helpers assemble the expected text from pieces, so one description
 * of the default scheme serves the direct comparison as well as themes and theme choices that
 * leave the format out. The tables run through check_cases, which compares strings exactly; the
 * helpers must therefore follow the writer's key order and number spelling to the character.
 */
#include "model/theme/theme.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The JSON of the default format scheme, spelt out from its description.
std::string ph(std::initializer_list<std::pair<const char*, int>> mods) {
  // The outer brace stays open until the last return so that the modifiers can still be added. For
  // {{"tint", 95000}} the result is
  // {"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":95000}]}.
  std::string s = R"({"base":{"kind":"placeholder"})";
  // With no modifiers the key is left out altogether, because the writer omits an empty list;
  // "mods":[] here would break the comparison.
  if (mods.size() != 0) {
    s += R"(,"mods":[)";
    bool first = true;
    for (const auto& [kind, value] : mods) {
      if (!first) s += ",";
      first = false;
      s += R"({"kind":")" + std::string(kind) + R"(","value":)" + std::to_string(value) + "}";
    }
    s += "]";
  }
  return s + "}";
}
std::string solid(const std::string& color) { return R"({"kind":"solid","value":)" + color + "}"; }
std::string gradient(const std::string& a, const std::string& b, const std::string& c) {
  return R"({"kind":"gradient","value":{"stops":[{"pos":0.0,"color":)" + a + R"(},{"pos":0.5,"color":)" + b +
         R"(},{"pos":1.0,"color":)" + c + R"(}],"angleDeg":90.0,"shape":"linear","rotateWithShape":true}})";
}
// The width is an integer and is printed without a fraction, unlike the gradient's numbers; each
// default line has the plain placeholder as its solid fill.
std::string line(int width) {
  return R"({"width":)" + std::to_string(width) + R"(,"fill":)" + solid(ph({})) + R"(,"dash":"solid"})";
}

// Written out independently of default_format_scheme(), so that an accidental change there shows
// up as a difference. The order of modifiers matters: the second fill starts with lumMod and the
// third with satMod, and sorting them would make the texts disagree. Only the last of the three
// effect styles has a shadow; the other two are written as empty objects.
std::string default_format_json() {
  return R"({"name":"Office","fillStyles":[)" + solid(ph({})) + "," +
         gradient(ph({{"lumMod", 110000}, {"satMod", 105000}, {"tint", 67000}}),
                  ph({{"lumMod", 105000}, {"satMod", 103000}, {"tint", 73000}}),
                  ph({{"lumMod", 105000}, {"satMod", 109000}, {"tint", 81000}})) +
         "," +
         gradient(ph({{"satMod", 103000}, {"lumMod", 102000}, {"tint", 94000}}),
                  ph({{"satMod", 110000}, {"lumMod", 100000}, {"shade", 100000}}),
                  ph({{"lumMod", 99000}, {"satMod", 120000}, {"shade", 78000}})) +
         R"(],"lineStyles":[)" + line(6350) + "," + line(12700) + "," + line(19050) +
         R"(],"effectStyles":[{},{},{"shadow":{"blur":57150,"distance":19050,"directionDeg":90.0,"color":{"base":{"kind":"rgb","value":"000000"},"mods":[{"kind":"alpha","value":63000}]}}}],"bgFillStyles":[)" +
         solid(ph({})) + "," + solid(ph({{"tint", 95000}, {"satMod", 170000}})) + "," +
         gradient(ph({{"tint", 93000}, {"satMod", 150000}, {"shade", 98000}, {"lumMod", 102000}}),
                  ph({{"tint", 98000}, {"satMod", 130000}, {"shade", 90000}, {"lumMod", 103000}}),
                  ph({{"shade", 63000}, {"satMod", 120000}})) +
         "]}";
}

// The position in the list decides the slot: index 4, "4472C4", is accent1 and index 11, "954F72",
// is followedHyperlink, which the colour test below relies on.
constexpr std::string_view kColors =
    R"({"name":"Office","colors":["000000","FFFFFF","44546A","E7E6E6","4472C4","ED7D31","A5A5A5","FFC000","5B9BD5","70AD47","0563C1","954F72"]})";
constexpr std::string_view kFonts =
    R"({"name":"Office","majorLatin":"Calibri Light","minorLatin":"Calibri","majorEastAsian":"","minorEastAsian":"","majorComplexScript":"","minorComplexScript":""})";
// Every list is present though empty. It gives a theme an explicit format that cannot be mistaken
// for the default scheme.
constexpr std::string_view kEmptyFormat =
    R"({"name":"","fillStyles":[],"lineStyles":[],"effectStyles":[],"bgFillStyles":[]})";

// An empty argument leaves the "format" key out, while the text "null" writes the key with a null
// value. The tests need both, since the first takes the default scheme and the second is refused.
std::string theme_json(std::string_view format) {
  std::string s = R"({"name":"T","colors":)" + std::string(kColors) + R"(,"fonts":)" + std::string(kFonts);
  if (!format.empty()) s += R"(,"format":)" + std::string(format);
  return s + "}";
}

// The format is the last field and the only one with a default, so it can be missing from an
// object and also from an array, where three elements are enough.
TEST(ThemeJson, WithoutFormatTakesTheDefaultFormatScheme) {
  const std::string full = theme_json(default_format_json());
  const std::string without = theme_json("");
  const std::string as_array =
      R"(["T",)" + std::string(kColors) + "," + std::string(kFonts) + "]";
  // The last pair feeds the completed theme back in, which shows that the written form reads to
  // itself.
  const JsonCase cases[] = {{without, full}, {as_array, full}, {full, full}};
  check_cases<Theme>(cases);
  // Checks the default scheme without a Theme around it, which helps to tell a changed default
  // from a fault in how a missing format is filled in.
  EXPECT_EQ(json::to_json(default_format_scheme()), default_format_json());
}

// Apart from the format, each field of a theme is required, and the first missing one in declared
// order is named: with only a name given the complaint is about `colors`, and with colours added
// it is about `fonts`.
TEST(ThemeJson, Forms) {
  const std::string written = theme_json(kEmptyFormat);
  // Keys in reverse order with two unknown ones among them. "Name" differs from "name" in case and
  // so must not count as a duplicate or replace the value "T".
  const std::string reordered = R"({"format":)" + std::string(kEmptyFormat) + R"(,"version":2,"fonts":)" +
                                std::string(kFonts) + R"(,"Name":"x","colors":)" + std::string(kColors) +
                                R"(,"name":"T"})";
  const std::string five = R"(["T",)" + std::string(kColors) + "," + std::string(kFonts) + "," +
                           std::string(kEmptyFormat) + ",1]";
  // Two elements are too few for an array because the fonts have no default, and five are too
  // many. In {"name":"a","name":1} the repetition is reported rather than the wrong type of the
  // second value. With two null formats, however, the first null already fails, so the repetition
  // is never reached.
  const JsonCase cases[] = {
      {written, written},
      {reordered, written},
      {theme_json("null"), "invalid type: null, expected struct FormatScheme"},
      {R"(["T",)" + std::string(kColors) + "]", "invalid length 2, expected struct Theme with 4 elements"},
      {"[]", "invalid length 0, expected struct Theme with 4 elements"},
      {five, "trailing characters", "invalid length 5, expected 4 elements in sequence"},
      {R"({"name":"x"})", "missing field `colors`"},
      {R"({"name":"x","colors":)" + std::string(kColors) + "}", "missing field `fonts`"},
      {R"({"version":1,"Name":"x"})", "missing field `name`"},
      {R"({"name":"a","name":1})", "duplicate field `name`"},
      {R"({"format":null,"format":null})", "invalid type: null, expected struct FormatScheme"},
      {R"({"name":null})", "invalid type: null, expected a string"},
      {R"("Office")", R"(invalid type: string "Office", expected struct Theme)"},
  };
  check_cases<Theme>(cases);
  // A repeated "format" is refused before its value is looked at.
  const JsonCase dup[] = {{R"({"format":)" + std::string(kEmptyFormat) + R"(,"format":null})",
                           "duplicate field `format`"}};
  // Tree reading is held to the same message, so the parsed tree must keep repeated keys rather
  // than let the last one win.
  check_cases<Theme>(dup);
}

// The list must hold exactly twelve colours; there is no default for missing ones, and an object
// keyed by slot name is refused.
TEST(ColorSchemeJson, TwelveColours) {
  // Six or eight hex digits are accepted, with or without "#" and in either case, and all come
  // back as six capitals: "#ff4472c4" becomes "4472C4", without its leading pair. A bad element is
  // reported before the short length, so ["000000",5] complains about the 5. Thirteen colours
  // again give a different message from each reader.
  const JsonCase cases[] = {
      {kColors, kColors},
      {R"({"name":"","colors":["#4472c4","4472C4","FF4472C4","#ff4472c4","4472c4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4"]})",
       R"({"name":"","colors":["4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4","4472C4"]})"},
      {R"({"name":"","colors":["000000","000000","000000","000000","000000","000000","000000","000000","000000","000000","000000"]})",
       "invalid length 11, expected an array of length 12"},
      {R"({"name":"","colors":["000000","000000","000000","000000","000000","000000","000000","000000","000000","000000","000000","000000","000000"]})",
       "trailing characters", "invalid length 13, expected 12 elements in sequence"},
      {R"({"name":"","colors":{"dark1":"000000"}})", "invalid type: map, expected an array of length 12"},
      {R"({"name":"","colors":null})", "invalid type: null, expected an array of length 12"},
      {R"({"name":"","colors":["000000",5]})", "invalid type: integer `5`, expected a string"},
      {R"({"name":"","colors":["000000","00000G"]})", R"(invalid character in hex color "00000G")"},
      {R"({"colors":["000000","000000","000000","000000","000000","000000","000000","000000","000000","000000","000000","000000"]})",
       "missing field `name`"},
      {R"({"name":""})", "missing field `colors`"},
      {R"([""])", "invalid length 1, expected struct ColorScheme with 2 elements"},
  };
  check_cases<ColorScheme>(cases);
  const ColorScheme s = testing::read_ok<ColorScheme>(kColors);
  // Looks colours up by slot, which the text comparisons cannot do: a slot order that did not
  // match the list would still read and write the same JSON. The middle and the end of the list
  // are both sampled.
  EXPECT_EQ(scheme_color(s.colors, ThemeColorSlot::accent1), (Rgb{0x44, 0x72, 0xC4}));
  EXPECT_EQ(scheme_color(s.colors, ThemeColorSlot::followedHyperlink), (Rgb{0x95, 0x4F, 0x72}));
}

// Empty typefaces are valid and kept, but null is not a substitute for one, and no field has a
// default. Six elements are therefore too few even though the strings that are present would all
// be accepted.
TEST(FontSchemeJson, SevenTexts) {
  const JsonCase cases[] = {
      {kFonts, kFonts},
      {R"(["Office","Calibri Light","Calibri","","","",""])", kFonts},
      {R"({"name":"Office","majorLatin":"Calibri Light","minorLatin":"Calibri","majorEastAsian":"","minorEastAsian":null,"majorComplexScript":"","minorComplexScript":""})",
       "invalid type: null, expected a string"},
      {R"({"name":"Office","majorLatin":"Calibri Light","minorLatin":"Calibri","majorEastAsian":"","minorEastAsian":"","minorComplexScript":""})",
       "missing field `majorComplexScript`"},
      {R"(["Office","A","B","","",""])", "invalid length 6, expected struct FontScheme with 7 elements"},
      {R"(["a","b","c","d","e","f","g","h"])", "trailing characters", "invalid length 8, expected 7 elements in sequence"},
  };
  check_cases<FontScheme>(cases);
}

// A built-in theme is carried as its bare name, while a custom one is a whole Theme and follows
// the same rules, so a custom theme without a format comes back with the default scheme written
// out.
TEST(ThemeChoiceJson, BuiltinOrCustom) {
  const std::string custom = theme_json(kEmptyFormat);
  // The second row puts the value before the kind. In the last row the tree reader takes 1 as the
  // index of "custom" and goes on into the theme, whose first missing field is `colors`; the text
  // reader stops at the number. With only two kinds to offer, the unknown-variant message joins
  // them with "or" instead of listing them after "one of".
  const JsonCase cases[] = {
      {R"({"kind":"builtin","value":"Office"})", R"({"kind":"builtin","value":"Office"})"},
      {R"({"value":)" + custom + R"(,"kind":"custom"})", R"({"kind":"custom","value":)" + custom + "}"},
      {R"({"kind":"custom","value":)" + theme_json("") + "}",
       R"({"kind":"custom","value":)" + theme_json(default_format_json()) + "}"},
      {R"({"kind":"builtin"})", "missing field `value`"},
      {R"({"kind":"default","value":"x"})", "unknown variant `default`, expected `builtin` or `custom`"},
      {R"([1,{"name":"x"}])", "invalid type: integer `1`, expected variant identifier", "missing field `colors`"},
  };
  check_cases<ThemeChoice>(cases);
}

}  // namespace
}  // namespace dravo
