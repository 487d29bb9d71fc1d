/*
 * Pins how the gradient, pattern and picture fills of a background are read from JSON and written
 * back, down to the error wording. Table rows pair an input with its outcome, either canonical
 * JSON or a message. Where a row has three strings, the second is the outcome of reading text and
 * the third that of reading a parsed tree. Checks outside the tables build values in code, to
 * reach numbers such as NaN that JSON cannot hold.
 */
#include "model/background/background_fill.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// A stop reads from an object with keys in any order or from an array in declaration order, and is
// written as an object in declaration order. Transparency has a default, so an array may end after
// the colour, while [0] fails with length 1. Key names are case-sensitive: Pos does not count as
// pos, which is then missing.
TEST(BgStopJson, Forms) {
  const JsonCase cases[] = {
      {R"({"pos":0,"color":{"kind":"auto"}})", R"({"pos":0.0,"color":{"kind":"auto"}})"},
      {R"([0,{"kind":"auto"}])", R"({"pos":0.0,"color":{"kind":"auto"}})"},
      {R"({"transparency":0.4,"color":{"kind":"auto"},"pos":1.5})",
       R"({"pos":1.5,"color":{"kind":"auto"},"transparency":0.4})"},
      {R"({"pos":0,"color":{"kind":"auto"},"transparency":-0.0})", R"({"pos":0.0,"color":{"kind":"auto"}})"},
      {R"([0.5,{"kind":"auto"},1])", R"({"pos":0.5,"color":{"kind":"auto"},"transparency":1.0})"},
      {R"({"color":{"kind":"auto"}})", "missing field `pos`"},
      {R"({"pos":0})", "missing field `color`"},
      {R"({"Pos":0,"color":{"kind":"auto"}})", "missing field `pos`"},
      {"[0]", "invalid length 1, expected struct BgStop with 3 elements"},
      {"[]", "invalid length 0, expected struct BgStop with 3 elements"},
      {R"([0,{"kind":"auto"},0,0])", "trailing characters", "invalid length 4, expected 3 elements in sequence"},
      {R"({"pos":null,"color":{"kind":"auto"}})", "invalid type: null, expected f64"},
      {R"({"pos":"0","color":{"kind":"auto"}})", R"(invalid type: string "0", expected f64)"},
      {R"({"pos":0,"color":{"kind":"auto"},"transparency":null})", "invalid type: null, expected f64"},
      {R"({"pos":0,"pos":0})", "duplicate field `pos`"},
      {R"({"pos":0,"color":{"kind":"rgb","value":"red"}})", R"(invalid character in hex color "red")"},
      {"true", "invalid type: boolean `true`, expected struct BgStop"},
  };
  check_cases<BgStop>(cases);
  // A negative zero transparency is left out and reads back as 0.
  BgStop s;
  // The default is compared by value and -0.0 == 0.0 holds, so the field is dropped and its sign
  // with it.
  s.transparency = -0.0;
  EXPECT_EQ(json::to_json(s), R"({"pos":0.0,"color":{"kind":"auto"}})");
  // NaN equals nothing, so it never matches the default and the field stays. JSON has no NaN,
  // hence null.
  s.transparency = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(json::to_json(s), R"({"pos":0.0,"color":{"kind":"auto"},"transparency":null})");
}

TEST(BgGradientJson, Forms) {
  const std::string stop = R"({"pos":0.0,"color":{"kind":"auto"}})";
  // Twelve stops with a comma before each but the first. The stop is already canonical, so one
  // string serves as both input and expected output.
  std::string twelve = "[";
  for (int i = 0; i < 12; ++i) twelve += (i ? "," : "") + stop;
  twelve += "]";
  // Angle and shape have defaults but are not left out, so an input with only stops comes back
  // with angleDeg 0.0 and shape linear. A shape may also be a one-key map holding null, and an
  // angle of -90 is kept as it is.
  const JsonCase cases[] = {
      {R"({"stops":[]})", R"({"stops":[],"angleDeg":0.0,"shape":"linear"})"},
      {"[[]]", R"({"stops":[],"angleDeg":0.0,"shape":"linear"})"},
      {R"({"stops":[[0,{"kind":"auto"}]],"shape":{"circle":null},"angleDeg":-90})",
       R"({"stops":[)" + stop + R"(],"angleDeg":-90.0,"shape":"circle"})"},
      {R"({"stops":)" + twelve + "}", R"({"stops":)" + twelve + R"(,"angleDeg":0.0,"shape":"linear"})"},
      {R"([[],45,"rect"])", R"({"stops":[],"angleDeg":45.0,"shape":"rect"})"},
      {"[]", "invalid length 0, expected struct BgGradient with 3 elements"},
      {R"([[],0,"linear",1])", "trailing characters", "invalid length 4, expected 3 elements in sequence"},
      {R"({"angleDeg":1})", "missing field `stops`"},
      {R"({"stops":{}})", "invalid type: map, expected a sequence"},
      {R"({"stops":[],"shape":"square"})",
       "unknown variant `square`, expected one of `linear`, `circle`, `rect`, `shape`"},
      {R"({"stops":[],"angleDeg":true})", "invalid type: boolean `true`, expected f64"},
      {R"({"stops":[],"stops":[]})", "duplicate field `stops`"},
  };
  check_cases<BgGradient>(cases);
}

TEST(PatternFillJson, Forms) {
  // All three fields are required, and the first one missing in declaration order is named: with
  // only fg present the message is about preset, not bg. A bad value is reported before missing
  // fields, so a null fg wins over the absent bg. The preset name is not checked, so an empty
  // string passes.
  const JsonCase cases[] = {
      {R"({"bg":{"kind":"auto"},"fg":{"kind":"rgb","value":"#000000"},"preset":"dkDnDiag"})",
       R"({"preset":"dkDnDiag","fg":{"kind":"rgb","value":"000000"},"bg":{"kind":"auto"}})"},
      {R"(["",{"kind":"auto"},{"kind":"auto"}])", R"({"preset":"","fg":{"kind":"auto"},"bg":{"kind":"auto"}})"},
      {R"(["notAPreset",{"kind":"auto"},{"kind":"auto"}])",
       R"({"preset":"notAPreset","fg":{"kind":"auto"},"bg":{"kind":"auto"}})"},
      {R"({"preset":"pct5","fg":{"kind":"auto"}})", "missing field `bg`"},
      {R"({"fg":{"kind":"auto"}})", "missing field `preset`"},
      {R"({"preset":"pct5","bg":{"kind":"auto"}})", "missing field `fg`"},
      {R"(["pct5",{"kind":"auto"}])", "invalid length 2, expected struct PatternFill with 3 elements"},
      {R"(["pct5",{"kind":"auto"},{"kind":"auto"},0])", "trailing characters",
       "invalid length 4, expected 3 elements in sequence"},
      {R"({"preset":5})", "invalid type: integer `5`, expected a string"},
      {R"({"preset":"a","fg":null})", "invalid type: null, expected adjacently tagged enum Color"},
  };
  check_cases<PatternFill>(cases);
}

TEST(PictureFillJson, DefaultsAreLeftOut) {
  // Only media is required. Offsets and tile pairs are kept or dropped whole: a scale of [1,2]
  // differs from the default in one element, yet both are written. In array form the earlier
  // fields must be spelled out to reach a later one, as in the row that ends with a scale of
  // [2,2]. Media must fit 0 to 4294967295, and 7.0 is refused although its value is whole.
  const JsonCase cases[] = {
      {R"({"media":7})", R"({"media":7})"},
      {"[7]", R"({"media":7})"},
      {R"({"media":7,"tile":false,"transparency":0,"offsets":[0,0,-0.0,0],"tileOffset":[0,0],"tileScale":[1,1]})",
       R"({"media":7})"},
      {"[7,true]", R"({"media":7,"tile":true})"},
      {R"({"tileScale":[1,2],"media":1})", R"({"media":1,"tileScale":[1.0,2.0]})"},
      {R"({"media":1,"offsets":[0,0,0,0.25]})", R"({"media":1,"offsets":[0.0,0.0,0.0,0.25]})"},
      {R"({"media":1,"tileOffset":[12700,0],"transparency":0.5})",
       R"({"media":1,"transparency":0.5,"tileOffset":[12700.0,0.0]})"},
      {R"([4294967295,false,0,[0,0,0,0],[0,0],[2,2]])", R"({"media":4294967295,"tileScale":[2.0,2.0]})"},
      {R"({"media":1,"offsets":[0,0,0]})", "invalid length 3, expected an array of length 4"},
      {R"({"media":1,"offsets":[0,0,0,0,0]})", "trailing characters",
       "invalid length 5, expected 4 elements in sequence"},
      {R"({"media":1,"offsets":0})", "invalid type: integer `0`, expected an array of length 4"},
      {R"({"media":1,"tileScale":[1]})", "invalid length 1, expected an array of length 2"},
      {R"({"media":1,"tileOffset":{}})", "invalid type: map, expected an array of length 2"},
      {R"({"media":1,"tileScale":[1,null]})", "invalid type: null, expected f64"},
      {R"({"media":7.0})", "invalid type: floating point `7.0`, expected u32"},
      {R"({"media":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"media":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"media":"7"})", R"(invalid type: string "7", expected u32)"},
      {R"({"media":1,"tile":"yes"})", R"(invalid type: string "yes", expected a boolean)"},
      {R"({"Media":7})", "missing field `media`"},
      {"[]", "invalid length 0, expected struct PictureFill with 6 elements"},
      {"[1,false,0,[0,0,0,0],[0,0],[1,1],0]", "trailing characters",
       "invalid length 7, expected 6 elements in sequence"},
      {R"({"media":1,"tileScale":[1,1],"tileScale":[1,1]})", "duplicate field `tileScale`"},
  };
  check_cases<PictureFill>(cases);
}

TEST(PictureFill, DefaultTests) {
  // The helpers join their element tests with &&, so a single NaN makes the whole array
  // non-default.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(is_default_tile_scale({1.0, 1.0}));
  EXPECT_FALSE(is_default_tile_scale({1.0, nan}));
  EXPECT_TRUE(is_default_tile_offset({-0.0, 0.0}));
  EXPECT_FALSE(is_default_tile_offset({nan, 0.0}));
  EXPECT_TRUE(is_default_fill_offsets({0.0, -0.0, 0.0, 0.0}));
  EXPECT_FALSE(is_default_fill_offsets({0.0, 0.0, 0.0, nan}));
  PictureFill p;
  p.media = 3;
  // Shows the writer applying the helper: one NaN keeps the whole pair in the output, while the
  // untouched fields are dropped.
  p.tile_scale = {nan, 1.0};
  EXPECT_EQ(json::to_json(p), R"({"media":3,"tileScale":[null,1.0]})");
}

}  // namespace
}  // namespace dravo
