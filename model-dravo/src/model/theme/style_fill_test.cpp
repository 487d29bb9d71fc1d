/*
 * Pins the JSON form of StyleFill, first its choice of kinds and then the gradient record with its
 * stops, including the messages for refused input. Both tables go through check_cases, so every
 * row is read as text and as a parsed tree. The last test covers the one direction the tables
 * cannot reach: values built in code that JSON has no number for.
 */
#include "model/theme/style_fill.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

constexpr std::string_view kNone = R"({"kind":"none"})";
// A gradient writes its defaulted fields out in full, unlike the modifiers of a style colour,
// which vanish when empty. Inputs that give only the stops therefore come back as this longer
// text.
constexpr std::string_view kEmptyGradient =
    R"({"kind":"gradient","value":{"stops":[],"angleDeg":0.0,"shape":"linear","rotateWithShape":false}})";
constexpr std::string_view kSolidPh = R"({"kind":"solid","value":{"base":{"kind":"placeholder"}}})";

// The kind may come before or after the value, with unknown keys in between, and the value is
// still read as the type that the kind selects. For "none" a null value counts as no value, but 1
// is refused; "solid" and "gradient" report a missing value.
TEST(StyleFillJson, Kinds) {
  // The readers part ways on unusual kinds. A kind such as {"solid":{}} fails in text, which wants
  // null inside, while the tree reader takes the empty map as nothing and yields a solid fill.
  // Kinds given as 5, {} or a map with two keys give a bare "expected value" from text and a
  // specific message from the tree. As an index, 1 means solid for the tree reader and 3 is one
  // past gradient.
  const JsonCase cases[] = {
      {R"({"kind":"none"})", kNone},
      {R"({"kind":"none","value":null})", kNone},
      {R"({"value":null,"kind":"none"})", kNone},
      {R"(["none",null])", kNone},
      {R"({"a":1,"kind":"solid","b":[{}],"value":{"base":{"kind":"placeholder"}},"c":"x"})", kSolidPh},
      {R"({"kind":{"solid":null},"value":{"base":{"kind":"placeholder"}}})", kSolidPh},
      {R"({"kind":{"solid":{}},"value":{"base":{"kind":"placeholder"}}})", "invalid type: map, expected unit",
       kSolidPh},
      {R"({"value":{"base":{"kind":"placeholder"}},"kind":"solid"})", kSolidPh},
      {R"([1,{"base":{"kind":"placeholder"}}])", "invalid type: integer `1`, expected variant identifier", kSolidPh},
      {R"([3,{"stops":[]}])", "invalid type: integer `3`, expected variant identifier",
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"(["none"])", "invalid length 1, expected adjacently tagged enum StyleFill"},
      {R"([])", "invalid length 0, expected adjacently tagged enum StyleFill"},
      {R"({"kind":"none","value":1})", "invalid type: integer `1`, expected unit variant StyleFill::None"},
      {R"({"kind":"solid"})", "missing field `value`"},
      {R"({"kind":"gradient"})", "missing field `value`"},
      {R"({})", "missing field `kind`"},
      {R"({"kind":"none","kind":"none"})", "duplicate field `kind`"},
      {R"({"kind":"x"})", "unknown variant `x`, expected one of `none`, `solid`, `gradient`"},
      {R"({"kind":5})", "expected value", "invalid type: integer `5`, expected string or map"},
      {R"({"kind":{},"value":null})", "expected value", "invalid value: map, expected map with a single key"},
      {R"({"kind":{"none":null,"solid":null}})", "expected value",
       "invalid value: map, expected map with a single key"},
      {R"("none")", R"(invalid type: string "none", expected adjacently tagged enum StyleFill)"},
  };
  check_cases<StyleFill>(cases);
}

// Only the stops are required in a gradient, while a stop needs both its position and its colour.
// Missing fields are reported in declared order, so an empty stop complains about `pos` first.
TEST(StyleFillJson, Gradients) {
  // Field names are case-sensitive: "AngleDeg" and "rotatewithshape" are skipped as unknown keys
  // and the defaults stand. Stop positions are not clamped, so 1.5 is written back as it came, and
  // object and array stops may be mixed in one list. A short array takes defaults for its tail:
  // [[],30,"circle"] leaves rotateWithShape false. Whole numbers gain a fraction on writing, -45
  // becoming -45.0, because these fields are doubles.
  const JsonCase cases[] = {
      {R"({"kind":"gradient","value":{"stops":[]}})", kEmptyGradient},
      {R"({"kind":"gradient","value":[[]]})", kEmptyGradient},
      {R"({"kind":"gradient","value":{"stops":[],"AngleDeg":45,"rotatewithshape":true}})", kEmptyGradient},
      {R"({"kind":"gradient","value":{"rotateWithShape":true,"shape":{"rect":null},"angleDeg":-45,"stops":[{"color":{"base":{"kind":"placeholder"}},"pos":1},[1.5,[{"kind":"scheme","value":"accent6"}]]]}})",
       R"({"kind":"gradient","value":{"stops":[{"pos":1.0,"color":{"base":{"kind":"placeholder"}}},{"pos":1.5,"color":{"base":{"kind":"scheme","value":"accent6"}}}],"angleDeg":-45.0,"shape":"rect","rotateWithShape":true}})"},
      {R"({"kind":"gradient","value":[[],30,"circle"]})",
       R"({"kind":"gradient","value":{"stops":[],"angleDeg":30.0,"shape":"circle","rotateWithShape":false}})"},
      {R"({"kind":"gradient","value":[]})", "invalid length 0, expected struct Gradient with 4 elements"},
      {R"({"kind":"gradient","value":[[],0,"linear",false,1]})", "trailing characters",
       "invalid length 5, expected 4 elements in sequence"},
      {R"({"kind":"gradient","value":{}})", "missing field `stops`"},
      {R"({"kind":"gradient","value":{"stops":[],"angleDeg":1,"angleDeg":2}})", "duplicate field `angleDeg`"},
      {R"({"kind":"gradient","value":{"stops":[],"angleDeg":null}})", "invalid type: null, expected f64"},
      {R"({"kind":"gradient","value":{"stops":[],"rotateWithShape":1}})",
       "invalid type: integer `1`, expected a boolean"},
      {R"({"kind":"gradient","value":{"stops":null}})", "invalid type: null, expected a sequence"},
      {R"({"kind":"gradient","value":{"stops":[],"shape":"Linear"}})",
       "unknown variant `Linear`, expected one of `linear`, `circle`, `rect`, `shape`"},
      {R"({"kind":"gradient","value":{"stops":[],"shape":1}})", "expected value",
       "invalid type: integer `1`, expected string or map"},
      {R"({"kind":"gradient","value":{"stops":[],"shape":{}}})", "expected value",
       "invalid value: map, expected map with a single key"},
      {R"({"kind":"gradient","value":{"stops":[],"shape":{"rect":{}}}})", "invalid type: map, expected unit",
       R"({"kind":"gradient","value":{"stops":[],"angleDeg":0.0,"shape":"rect","rotateWithShape":false}})"},
      {R"({"kind":"gradient","value":{"stops":[{}]}})", "missing field `pos`"},
      {R"({"kind":"gradient","value":{"stops":[{"color":{"base":{"kind":"placeholder"}}}]}})",
       "missing field `pos`"},
      {R"({"kind":"gradient","value":{"stops":[{"pos":0}]}})", "missing field `color`"},
      {R"({"kind":"gradient","value":{"stops":[{"pos":0,"pos":1}]}})", "duplicate field `pos`"},
      {R"({"kind":"gradient","value":{"stops":[[0.5]]}})", "invalid length 1, expected struct GradientStop with 2 elements"},
      {R"({"kind":"gradient","value":{"stops":[[0.5,{"base":{"kind":"placeholder"}},0]]}})", "trailing characters",
       "invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"gradient","value":{"stops":[0.5]}})",
       "invalid type: floating point `0.5`, expected struct GradientStop"},
      {R"({"kind":"gradient","value":{"stops":[{"pos":"0","color":{"base":{"kind":"placeholder"}}}]}})",
       R"(invalid type: string "0", expected f64)"},
      {R"({"kind":"gradient","value":"linear"})", R"(invalid type: string "linear", expected struct Gradient)"},
  };
  check_cases<StyleFill>(cases);
}

// JSON has no spelling for infinity or NaN, so the writer puts null in their place, and the reader
// does not turn null back into a number. Such a gradient can be written but not read again.
TEST(StyleFillJson, NonFiniteNumbersAreWrittenAsNull) {
  Gradient g;
  // A default-made StyleColor is the placeholder without modifiers, as the expected text below
  // shows.
  g.stops.push_back(GradientStop{std::numeric_limits<double>::infinity(), StyleColor{}});
  g.angle_deg = std::numeric_limits<double>::quiet_NaN();
  const std::string text = json::to_json(StyleFill{g});
  EXPECT_EQ(text,
            R"({"kind":"gradient","value":{"stops":[{"pos":null,"color":{"base":{"kind":"placeholder"}}}],"angleDeg":null,"shape":"linear","rotateWithShape":false}})");
  auto back = json::read_json_text<StyleFill>(text);
  // The error is only there to be read when reading failed, so this check has to come first and
  // stop the test.
  ASSERT_FALSE(back);
  EXPECT_EQ(back.error().message, "invalid type: null, expected f64");
}

}  // namespace
}  // namespace dravo
