/*
 * Pins down how PictureProps and its parts Crop, Shadow and Recolor are read from JSON and written
 * back. Most of the checks are table rows: an input text, then either "ok" and the JSON written
 * for the value read, or "err" and the exact message. Some rows carry one more outcome for the
 * same input, such as the array with nine values. The tests after the tables build values in code,
 * to cover a full round trip and numbers that JSON text cannot spell.
 */
#include "model/picture/picture_props.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// Three rules here are easy to break. A repeated key fails for a record ("crop" twice) but not for
// the adjust map, where the last value wins and keys come out sorted: b=2, a=1, a=3 gives
// {"a":3,"b":2}. Unknown keys are skipped and case counts, so "Crop" with left 1 leaves the
// default crop and writes {}. Adjust values must fit a signed 64-bit integer: 9223372036854775808
// is one above the largest and is refused. In the full array row the zero contrast and the null
// shadow vanish from the output.
constexpr Case kPicturePropsCases[] = {
    // Defaults from every form; the default writes an empty object.
    {R"({})", "ok {}"},
    {R"([])", "ok {}"},
    {R"({"crop":{}})", "ok {}"},
    {R"({"crop":[0,0,0,0],"brightness":0,"contrast":-0.0,"recolor":{"kind":"none"},"transparency":0,"geometry":null,"adjust":{},"shadow":null})",
     "ok {}"},
    // Crop: all four keys once any edge is not zero.
    {R"({"crop":[0.1]})", R"(ok {"crop":{"left":0.1,"top":0.0,"right":0.0,"bottom":0.0}})"},
    {R"({"crop":{"bottom":0.25}})", R"(ok {"crop":{"left":0.0,"top":0.0,"right":0.0,"bottom":0.25}})"},
    // Numbers are stored as read, integers taken as floats.
    {R"({"brightness":1,"contrast":-2.5,"transparency":1e-3})",
     R"(ok {"brightness":1.0,"contrast":-2.5,"transparency":0.001})"},
    {R"([null])", "err invalid type: null, expected struct Crop"},
    {R"({"brightness":null})", "err invalid type: null, expected f64"},
    {R"({"crop":null})", "err invalid type: null, expected struct Crop"},
    {R"({"adjust":null})", "err invalid type: null, expected a map"},
    {R"({"recolor":null})", "err invalid type: null, expected adjacently tagged enum Recolor"},
    // Geometry and shadow: null is absent.
    {R"({"geometry":"ellipse","adjust":{"b":2,"a":1,"a":3}})", R"(ok {"geometry":"ellipse","adjust":{"a":3,"b":2}})"},
    {R"({"geometry":{"roundRect":null}})", R"(ok {"geometry":"roundRect"})"},
    {R"({"geometry":"custom"})", "err invalid type: unit variant, expected struct variant"},
    {R"({"geometry":{"custom":{"paths":[]}}})", R"(ok {"geometry":{"custom":{"paths":[]}}})"},
    {R"({"adjust":{"a":1.5}})", "err invalid type: floating point `1.5`, expected i64"},
    {R"({"adjust":{"a":9223372036854775808}})", "err invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"adjust":["a",1]})", "err invalid type: sequence, expected a map"},
    {R"({"shadow":{"color":{"kind":"auto"},"alpha":1,"blur":50800,"distance":38100,"directionDeg":45}})",
     R"(ok {"shadow":{"color":{"kind":"auto"},"alpha":1.0,"blur":50800,"distance":38100,"directionDeg":45.0}})"},
    // Array form in key order; more values than keys fail.
    {R"([[0,0.5],0.2,0,{"kind":"grayscale"},0.5,"rect",{"adj":1},null])",
     R"(ok {"crop":{"left":0.0,"top":0.5,"right":0.0,"bottom":0.0},"brightness":0.2,"recolor":{"kind":"grayscale"},"transparency":0.5,"geometry":"rect","adjust":{"adj":1}})"},
    {R"([{},0,0,{"kind":"none"},0,null,{},null,1])", "err trailing characters",
     "err invalid length 9, expected 8 elements in sequence"},
    {R"({"crop":{},"crop":{}})", "err duplicate field `crop`"},
    {R"({"Crop":{"left":1},"unknown":[1,[2,{"x":null}]]})", "ok {}"},
    {R"("none")", R"(err invalid type: string "none", expected struct PictureProps)"},
    {R"(null)", "err invalid type: null, expected struct PictureProps"},
};

// Rows are plain text, so pairing a table with the wrong type still compiles and shows up only as
// failing rows.
TEST(PicturePropsJson, CaseTable) { testing::check_cases<PictureProps>(kPicturePropsCases); }

// Read on its own, a Crop writes all four edges even when they are zero; leaving out a zero crop
// is the work of PictureProps. Missing edges become 0, while a fifth array value is an error.
// Edges must be JSON numbers, so the string "0.1" is refused.
constexpr Case kCropCases[] = {
    {R"({})", R"(ok {"left":0.0,"top":0.0,"right":0.0,"bottom":0.0})"},
    {R"([0.1,0.2,0.3,0.4])", R"(ok {"left":0.1,"top":0.2,"right":0.3,"bottom":0.4})"},
    {R"([0.1,0.2,0.3,0.4,0.5])", "err trailing characters", "err invalid length 5, expected 4 elements in sequence"},
    {R"({"left":"0.1"})", R"(err invalid type: string "0.1", expected f64)"},
    {R"({"top":1,"top":1})", "err duplicate field `top`"},
    {R"(0)", "err invalid type: integer `0`, expected struct Crop"},
};

TEST(PicturePropsJson, CropCaseTable) { testing::check_cases<Crop>(kCropCases); }

// Unlike Crop, a Shadow has no defaults: a missing key or a short array fails. Colours may be
// given with a leading # and in lower case, but are written as bare upper case, so "#ff0000" comes
// back as "FF0000". Blur and distance are whole numbers, so 1.5 is refused, while alpha and
// directionDeg turn 1 into 1.0. Reading checks the type and not the sign: distance -1 and the
// smallest 64-bit blur are both kept.
constexpr Case kShadowCases[] = {
    {R"(["FF0000",0.5,1,2,90])", R"(err invalid type: string "FF0000", expected adjacently tagged enum Color)"},
    {R"([{"kind":"rgb","value":"#ff0000"},0.5,1,2,90])",
     R"(ok {"color":{"kind":"rgb","value":"FF0000"},"alpha":0.5,"blur":1,"distance":2,"directionDeg":90.0})"},
    {R"([{"kind":"auto"},1,2,3])", "err invalid length 4, expected struct Shadow with 5 elements"},
    {R"([])", "err invalid length 0, expected struct Shadow with 5 elements"},
    {R"([{"kind":"auto"},1,2,3,4,5])", "err trailing characters", "err invalid length 6, expected 5 elements in sequence"},
    // The first missing key in table order is named.
    {R"({"directionDeg":0,"distance":0,"blur":0,"color":{"kind":"auto"}})", "err missing field `alpha`"},
    {R"({"alpha":1,"blur":0,"distance":0,"directionDeg":0})", "err missing field `color`"},
    {R"({"color":{"kind":"auto"},"alpha":1,"blur":0,"distance":0})", "err missing field `directionDeg`"},
    {R"({"color":{"kind":"auto"},"alpha":1,"blur":1.5,"distance":0,"directionDeg":0})",
     "err invalid type: floating point `1.5`, expected i64"},
    {R"({"color":{"kind":"auto"},"alpha":1,"blur":-9223372036854775808,"distance":-1,"directionDeg":-90})",
     R"(ok {"color":{"kind":"auto"},"alpha":1.0,"blur":-9223372036854775808,"distance":-1,"directionDeg":-90.0})"},
    {R"({"color":null,"alpha":1,"blur":0,"distance":0,"directionDeg":0})",
     "err invalid type: null, expected adjacently tagged enum Color"},
    {R"({"color":{"kind":"rgb","value":"12345"},"alpha":1,"blur":0,"distance":0,"directionDeg":0})",
     R"(err invalid hex color length 5 in "12345": expected 6 or 8 hex digits)"},
    {R"(null)", "err invalid type: null, expected struct Shadow"},
};

TEST(PicturePropsJson, ShadowCaseTable) { testing::check_cases<Shadow>(kShadowCases); }

// The keys kind and value may come in either order, so content can arrive before the variant that
// decides its type is known. Plain variants take a missing or null value and never write one;
// blackWhite and duotone need an object. An eight-digit colour loses its first two digits:
// "00ffeedd" is written as "FFEEDD". Where an index is accepted it counts from 0 in the order
// none, grayscale, sepia, blackWhite, duotone, so 2 gives sepia and 5 is just past the end.
// Reordering the variants would change what these numbers select.
constexpr Case kRecolorCases[] = {
    // Three spellings of one value; the array needs its null.
    {R"({"kind":"sepia"})", R"(ok {"kind":"sepia"})"},
    {R"({"value":null,"kind":"sepia"})", R"(ok {"kind":"sepia"})"},
    {R"(["sepia",null])", R"(ok {"kind":"sepia"})"},
    {R"(["sepia"])", "err invalid length 1, expected adjacently tagged enum Recolor"},
    {R"([])", "err invalid length 0, expected adjacently tagged enum Recolor"},
    {R"(["sepia",null,null])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    {R"({"kind":"sepia","value":1})", "err invalid type: integer `1`, expected unit variant Recolor::Sepia"},
    {R"({"kind":"none","value":[]})", "err invalid type: sequence, expected unit variant Recolor::None"},
    {R"({"kind":"grayscale","value":"x"})", R"(err invalid type: string "x", expected unit variant Recolor::Grayscale)"},
    // Variants with content.
    {R"({"kind":"blackWhite"})", "err missing field `value`"},
    {R"({"kind":"blackWhite","value":[0.5]})", "err invalid type: sequence, expected struct variant Recolor::BlackWhite"},
    {R"({"kind":"blackWhite","value":{"threshold":0.5,"x":1}})", R"(ok {"kind":"blackWhite","value":{"threshold":0.5}})"},
    {R"({"kind":"blackWhite","value":{}})", "err missing field `threshold`"},
    {R"({"value":{"threshold":1},"kind":"blackWhite"})", R"(ok {"kind":"blackWhite","value":{"threshold":1.0}})"},
    {R"({"kind":"duotone","value":{"dark":"#1f3864","light":"00ffeedd"}})",
     R"(ok {"kind":"duotone","value":{"dark":"1F3864","light":"FFEEDD"}})"},
    {R"({"kind":"duotone","value":{"light":"FFFFFF"}})", "err missing field `dark`"},
    {R"({"kind":"duotone","value":{"dark":"000000"}})", "err missing field `light`"},
    {R"({"kind":"duotone","value":{"dark":"000000","dark":"000000"}})", "err duplicate field `dark`"},
    {R"({"kind":"duotone","value":{"dark":"00000g","light":"FFFFFF"}})", R"(err invalid character in hex color "00000g")"},
    {R"({"kind":"duotone","value":"000000"})", R"(err invalid type: string "000000", expected struct variant Recolor::Duotone)"},
    // Names and tags.
    {R"({"kind":"Sepia"})",
     "err unknown variant `Sepia`, expected one of `none`, `grayscale`, `sepia`, `blackWhite`, `duotone`"},
    {R"({"kind":{"sepia":null}})", R"(ok {"kind":"sepia"})"},
    {R"({"kind":3})", "err expected value", "err invalid type: integer `3`, expected string or map"},
    {R"({"value":null})", "err missing field `kind`"},
    {R"({"kind":"none","kind":"none"})", "err duplicate field `kind`"},
    {R"({"kind":"none","value":null,"value":null})", "err duplicate field `value`"},
    {R"([2,null])", "err invalid type: integer `2`, expected variant identifier", R"(ok {"kind":"sepia"})"},
    {R"([5,null])", "err invalid type: integer `5`, expected variant identifier",
     "err invalid value: integer `5`, expected variant index 0 <= i < 5"},
    {R"(true)", "err invalid type: boolean `true`, expected adjacently tagged enum Recolor"},
};

TEST(PicturePropsJson, RecolorCaseTable) { testing::check_cases<Recolor>(kRecolorCases); }

// Every member differs from its default here. A default is left out of the JSON and comes back
// merely because the reader starts from it, so it would prove nothing about that member's codec.
// Give any new member a value other than its default too.
TEST(PicturePropsJson, FullPropsRoundTrip) {
  // Designated initializers must follow the declaration order of the members, so reordering
  // PictureProps stops this from compiling.
  const PictureProps p{
      .crop = {0.125, 0, 0.5, 1e-9},
      .brightness = -0.3,
      .contrast = 0.7,
      .recolor = RecolorDuotone{Rgb{0x1F, 0x38, 0x64}, Rgb{0xFF, 0xFF, 0xFF}},
      .transparency = 1,
      .geometry = Preset(PresetKind::roundRect),
      .adjust = {{"adj", 16667}},
      .shadow = Shadow{Color{ColorTheme{ThemeColorSlot::accent2, -0.25}}, 0.4, 38100, 25400, 135},
  };
  testing::check_round_trip(p);
  // The opposite extreme: with everything left out, the reader has to restore each member from its
  // default.
  testing::check_round_trip(PictureProps{});
}

// Members are left out by comparing them with zero as floating-point numbers, not by comparing
// bits, and this shows at both ends: negative zero counts as zero, NaN does not.
TEST(PicturePropsJson, ZeroTestsAreFloatingPoint) {
  PictureProps p;
  p.brightness = -0.0;
  p.crop.left = -0.0;
  // -0.0 == 0.0 holds, so brightness and crop both count as defaults and nothing is written.
  EXPECT_EQ(json::to_json(p), "{}");
  // NaN is unequal to everything, zero included, so brightness now has to appear in the output.
  p.brightness = std::numeric_limits<double>::quiet_NaN();
  // One edge that is not zero brings out all four, and so the left edge set earlier appears as
  // -0.0 with its sign kept.
  p.crop.top = std::numeric_limits<double>::infinity();
  // Not finite numbers are written as null, which the readers refuse.
  EXPECT_EQ(json::to_json(p), R"({"crop":{"left":-0.0,"top":null,"right":0.0,"bottom":0.0},"brightness":null})");
  // The read result is false on failure; a null number is refused here just as in the
  // {"brightness":null} row of the table.
  EXPECT_FALSE(json::read_json_text<PictureProps>(json::to_json(p)));
}

}  // namespace
}  // namespace dravo
