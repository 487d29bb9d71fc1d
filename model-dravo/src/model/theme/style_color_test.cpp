/*
 * Pins the JSON form of StyleColor: which spellings are accepted, the one form written back, and
 * the exact error messages. The first three tests are tables run through check_cases, which reads
 * every input both as text and as a parsed tree; a third string in a row gives the tree outcome
 * where the two differ. The last test reads a value and inspects the modifiers directly.
 */
#include "model/theme/style_color.hpp"

#include <gtest/gtest.h>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The shortest written form: an empty modifier list is left out, so inputs with "mods":[] and
// inputs without the key both come back as this text.
constexpr std::string_view kPh = R"({"base":{"kind":"placeholder"}})";

// Covers the record itself. The base is required while the modifiers may be absent, but absent is
// not the same as null: "mods":null is refused. Keys may come in any order and unknown ones such
// as "x" are skipped.
TEST(StyleColorJson, BaseAndModifications) {
  // In array form a missing tail is filled from defaults, so one element is enough, while an empty
  // array fails because the base has no default. With a third element the text reader stops at the
  // surplus and says "trailing characters", whereas the tree reader knows the full length and
  // reports 3. Colours are normalised on writing, "#00ff00" to "00FF00", and a modifier may be
  // spelt as an object, a pair, or with its kind as a single-key map.
  const JsonCase cases[] = {
      {kPh, kPh},
      {R"({"base":{"kind":"placeholder"},"mods":[]})", kPh},
      {R"({"mods":[],"x":{"y":[1]},"base":{"value":null,"kind":"placeholder"}})", kPh},
      {R"({"base":["placeholder",null]})", kPh},
      {R"([{"kind":"placeholder"}])", kPh},
      {R"([{"kind":"placeholder"},[]])", kPh},
      {R"({"base":{"kind":"scheme","value":"accent2"},"mods":[{"kind":"tint","value":0},{"kind":"shade","value":-25000},{"kind":"lumMod","value":300000},{"kind":"lumMod","value":2147483647},{"kind":"alpha","value":-2147483648}]})",
       R"({"base":{"kind":"scheme","value":"accent2"},"mods":[{"kind":"tint","value":0},{"kind":"shade","value":-25000},{"kind":"lumMod","value":300000},{"kind":"lumMod","value":2147483647},{"kind":"alpha","value":-2147483648}]})"},
      {R"({"base":{"kind":"rgb","value":"#00ff00"},"mods":[{"value":5,"kind":"hueMod"},["satOff",1],{"kind":{"lumOff":null},"value":2}]})",
       R"({"base":{"kind":"rgb","value":"00FF00"},"mods":[{"kind":"hueMod","value":5},{"kind":"satOff","value":1},{"kind":"lumOff","value":2}]})"},
      {R"({})", "missing field `base`"},
      {R"({"mods":[]})", "missing field `base`"},
      {R"({"base":{"kind":"placeholder"},"base":{"kind":"placeholder"}})", "duplicate field `base`"},
      {R"({"mods":[],"base":{"kind":"placeholder"},"mods":[]})", "duplicate field `mods`"},
      {R"([])", "invalid length 0, expected struct StyleColor with 2 elements"},
      {R"([{"kind":"placeholder"},[],1])", "trailing characters", "invalid length 3, expected 2 elements in sequence"},
      {R"("accent1")", R"(invalid type: string "accent1", expected struct StyleColor)"},
      {R"({"base":{"kind":"placeholder"},"mods":null})", "invalid type: null, expected a sequence"},
      {R"({"base":{"kind":"placeholder"},"mods":{}})", "invalid type: map, expected a sequence"},
      {R"({"base":null})", "invalid type: null, expected adjacently tagged enum ColorBase"},
      {R"({"base":"placeholder"})", R"(invalid type: string "placeholder", expected adjacently tagged enum ColorBase)"},
  };
  check_cases<StyleColor>(cases);
}

// The placeholder carries no payload, so its value may be absent or null, but 0, an empty string
// and an empty map are each refused, whichever of the two keys comes first. The other two kinds
// need a value.
TEST(StyleColorJson, ColorBaseMessages) {
  // The array form needs both elements even for the placeholder: ["placeholder"] fails with length
  // 1 although the object form may omit the value. A number in place of the kind is an index into
  // placeholder, scheme, rgb for the tree reader only, so [1,"accent1"] gives a scheme colour
  // there and 3 is out of range; the text reader refuses both numbers. Kind names are
  // case-sensitive.
  const JsonCase cases[] = {
      {R"({"base":{"kind":"placeholder","value":0}})",
       "invalid type: integer `0`, expected unit variant ColorBase::Placeholder"},
      {R"({"base":{"kind":"placeholder","value":""}})",
       R"(invalid type: string "", expected unit variant ColorBase::Placeholder)"},
      {R"({"base":{"kind":"placeholder","value":{}}})",
       "invalid type: map, expected unit variant ColorBase::Placeholder"},
      {R"({"base":{"value":{},"kind":"placeholder"}})",
       "invalid type: map, expected unit variant ColorBase::Placeholder"},
      {R"({"base":["placeholder"]})", "invalid length 1, expected adjacently tagged enum ColorBase"},
      {R"({"base":[]})", "invalid length 0, expected adjacently tagged enum ColorBase"},
      {R"({"base":{}})", "missing field `kind`"},
      {R"({"base":{"kind":"scheme"}})", "missing field `value`"},
      {R"({"base":{"kind":"rgb"}})", "missing field `value`"},
      {R"({"base":{"kind":"scheme","value":"accent1","kind":"scheme"}})", "duplicate field `kind`"},
      {R"({"base":{"kind":"Scheme","value":"accent1"}})",
       "unknown variant `Scheme`, expected one of `placeholder`, `scheme`, `rgb`"},
      {R"({"base":{"kind":"scheme","value":"tx1"}})",
       "unknown variant `tx1`, expected one of `dark1`, `light1`, `dark2`, `light2`, `accent1`, `accent2`, "
       "`accent3`, `accent4`, `accent5`, `accent6`, `hyperlink`, `followedHyperlink`"},
      {R"({"base":{"kind":"rgb","value":"12345"}})",
       R"(invalid hex color length 5 in "12345": expected 6 or 8 hex digits)"},
      {R"({"base":[1,"accent1"]})", "invalid type: integer `1`, expected variant identifier",
       R"({"base":{"kind":"scheme","value":"accent1"}})"},
      {R"({"base":[3,"accent1"]})", "invalid type: integer `3`, expected variant identifier",
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"({"base":["rgb","000000",null]})", "trailing characters", "invalid length 3, expected 2 elements in sequence"},
  };
  check_cases<StyleColor>(cases);
}

// Modifier values are 32-bit signed integers. The table steps one past each end, 2147483648 and
// -2147483649, while the extremes themselves are accepted in the first test.
TEST(StyleColorJson, ColorModMessages) {
  // A number written with a fraction or an exponent counts as floating point even when it is
  // whole: 1e3 is reported as 1000.0 and refused. The tree reader's index runs from 0 for tint to
  // 7 for alpha, so [7,1] becomes alpha with value 1 and 8 is the first index out of range. A bare
  // 7 is not a modifier at all, since the kind and value must come together.
  const JsonCase cases[] = {
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":2147483648}]})",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":-2147483649}]})",
       "invalid value: integer `-2147483649`, expected i32"},
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":50000.5}]})",
       "invalid type: floating point `50000.5`, expected i32"},
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":1e3}]})",
       "invalid type: floating point `1000.0`, expected i32"},
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":"5"}]})",
       R"(invalid type: string "5", expected i32)"},
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"alpha"}]})", "missing field `value`"},
      {R"({"base":{"kind":"placeholder"},"mods":[{"kind":"lummod","value":1}]})",
       "unknown variant `lummod`, expected one of `tint`, `shade`, `satMod`, `satOff`, `lumMod`, `lumOff`, "
       "`hueMod`, `alpha`"},
      {R"({"base":{"kind":"placeholder"},"mods":[["alpha"]]})",
       "invalid length 1, expected adjacently tagged enum ColorMod"},
      {R"({"base":{"kind":"placeholder"},"mods":[7]})", "invalid type: integer `7`, expected adjacently tagged enum ColorMod"},
      {R"({"base":{"kind":"placeholder"},"mods":[[7,1]]})", "invalid type: integer `7`, expected variant identifier",
       R"({"base":{"kind":"placeholder"},"mods":[{"kind":"alpha","value":1}]})"},
      {R"({"base":{"kind":"placeholder"},"mods":[[8,1]]})", "invalid type: integer `8`, expected variant identifier",
       "invalid value: integer `8`, expected variant index 0 <= i < 8"},
  };
  check_cases<StyleColor>(cases);
}

// Modifiers are applied in sequence, so the two lumMod entries around the tint must be neither
// merged nor grouped by kind.
TEST(StyleColorJson, RepeatedModifiersKeepTheirOrder) {
  const StyleColor c = testing::read_ok<StyleColor>(
      R"({"base":{"kind":"placeholder"},"mods":[{"kind":"lumMod","value":1},{"kind":"tint","value":2},{"kind":"lumMod","value":3}]})");
  // Fatal, so that the indexing below cannot run past a shorter vector.
  ASSERT_EQ(c.mods.size(), 3u);
  EXPECT_EQ(c.mods[0], ColorMod{ColorModLumMod{1}});
  EXPECT_EQ(c.mods[1], ColorMod{ColorModTint{2}});
  EXPECT_EQ(c.mods[2], ColorMod{ColorModLumMod{3}});
  // The number matches but the kind does not, so the comparison has to take the kind into account.
  EXPECT_NE(c.mods[0], ColorMod{ColorModTint{1}});
}

}  // namespace
}  // namespace dravo
