// Chart fills, area fills and gradient stops, read both ways.
#include "model/chart/fills.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/chart/testing/chart_cases.hpp"
#include "model/fill/chart_fill.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// Already spelled the way the writer spells a colour, so the same text can be placed in both the
// input and the expected output.
constexpr const char* kRed = R"({"kind":"rgb","value":"FF0000"})";
// Returns a std::string so that the rows can join it to raw literals with +, which does not work
// between two plain character pointers.
std::string red() { return kRed; }

// This type has only two alternatives, so gradient is an unknown variant here although AreaFill
// accepts it. Its messages call it Fill, not ChartFill. A colour given along with none is ignored
// as an unneeded key, but in the array form ["none",1] fails, because extra elements are counted
// and extra keys are not. Tags are case-sensitive. From a tree, index 1 means solid and 2 is out
// of range.
TEST(ChartFill, Cases) {
  check_cases<ChartFill>({
      {R"({"type":"none"})", R"(ok {"type":"none"})"},
      {R"({"type":"none","color":{"kind":"auto"}})", R"(ok {"type":"none"})"},
      {R"({"color":)" + red() + R"(,"type":"solid"})", R"(ok {"type":"solid","color":)" + red() + "}"},
      {R"(["solid",)" + red() + "]", R"(ok {"type":"solid","color":)" + red() + "}"},
      {R"({"type":"solid"})", "err missing field `color`"},
      {R"(["solid"])", "err invalid length 0, expected struct variant Fill::Solid with 1 element"},
      {R"(["solid",)" + red() + ",1]", "err invalid length 2, expected 1 element in sequence"},
      {R"(["none",1])", "err invalid length 1, expected 0 elements in sequence"},
      {R"({"type":"gradient"})", "err unknown variant `gradient`, expected `none` or `solid`"},
      {R"({"type":"Solid"})", "err unknown variant `Solid`, expected `none` or `solid`"},
      {R"({"type":"NONE"})", "err unknown variant `NONE`, expected `none` or `solid`"},
      {R"({"type":"solid","color":{"kind":"auto"},"color":{"kind":"auto"}})", "err duplicate field `color`"},
      {R"({"type":"none","type":"none"})", "err duplicate field `type`"},
      {"{}", "err missing field `type`"},
      {"[]", "err missing field `type`"},
      {R"({"type":"solid","color":null})", "err invalid type: null, expected adjacently tagged enum Color"},
      {"null", "err invalid type: null, expected internally tagged enum Fill"},
      {R"("none")", "err invalid type: string \"none\", expected internally tagged enum Fill"},
      {R"({"type":false})", "err invalid type: boolean `false`, expected variant identifier"},
      {R"({"type":1,"color":{"kind":"auto"}})", "err invalid type: integer `1`, expected variant identifier",
       R"(ok {"type":"solid","color":{"kind":"auto"}})"},
      {R"({"type":2})", "err invalid type: integer `2`, expected variant identifier",
       "err invalid value: integer `2`, expected variant index 0 <= i < 2"},
  });
}

// The optional settings are not all written alike: angle appears even at its default, as 0.0,
// while radial and tile appear only when true. Required are the colour of a solid fill, the stops
// of a gradient (an empty list will do) and the media of a picture. The settings with defaults may
// be missing but not null. From a tree the tag indexes are none 0, solid 1, gradient 2 and picture
// 3, so 4 is the first one refused.
TEST(AreaFill, Cases) {
  // Spelled in the writer's own key order, so that the rows can use it unchanged on both sides.
  const std::string png = R"({"contentType":"image/png","data":"iVBORw=="})";
  // Object and array forms may be mixed at different depths: one gradient row has its first stop
  // as an object and its second as an array, and both are written as objects. ["gradient"] reports
  // that 3 elements are expected although only the stops are required, because the message counts
  // all declared fields. The picture data must be base64 of full length: dropping one = from the 8
  // characters leaves 7, which is not a multiple of 4. A stop lacking both fields is reported for
  // pos, the first one declared.
  check_cases<AreaFill>({
      {R"({"type":"none","stops":[]})", R"(ok {"type":"none"})"},
      {R"({"color":)" + red() + R"(,"type":"solid"})", R"(ok {"type":"solid","color":)" + red() + "}"},
      {R"({"type":"gradient","stops":[]})", R"(ok {"type":"gradient","stops":[],"angle":0.0})"},
      {R"({"type":"gradient","stops":[],"angle":45,"radial":false})", R"(ok {"type":"gradient","stops":[],"angle":45.0})"},
      {R"({"radial":true,"type":"gradient","stops":[{"color":)" + red() + R"(,"pos":1},[0.5,{"kind":"auto"}]]})",
       R"(ok {"type":"gradient","stops":[{"pos":1.0,"color":)" + red() +
           R"(},{"pos":0.5,"color":{"kind":"auto"}}],"angle":0.0,"radial":true})"},
      {R"(["gradient",[]])", R"(ok {"type":"gradient","stops":[],"angle":0.0})"},
      {R"(["gradient",[],90,true])", R"(ok {"type":"gradient","stops":[],"angle":90.0,"radial":true})"},
      {R"({"type":"picture","media":)" + png + "}", R"(ok {"type":"picture","media":)" + png + "}"},
      {R"({"type":"picture","tile":true,"media":)" + png + "}", R"(ok {"type":"picture","media":)" + png + R"(,"tile":true})"},
      {R"({"type":"picture","tile":false,"media":)" + png + "}", R"(ok {"type":"picture","media":)" + png + "}"},
      {R"(["picture",)" + png + ",true]", R"(ok {"type":"picture","media":)" + png + R"(,"tile":true})"},
      // Failures.
      {R"({"type":"gradient"})", "err missing field `stops`"},
      {R"({"type":"picture"})", "err missing field `media`"},
      {R"({"type":"picture","tile":true})", "err missing field `media`"},
      {R"({"type":"solid"})", "err missing field `color`"},
      {R"({"type":"gradient","stops":[],"angle":null})", "err invalid type: null, expected f64"},
      {R"({"type":"gradient","stops":[],"radial":null})", "err invalid type: null, expected a boolean"},
      {R"({"type":"picture","media":)" + png + R"(,"tile":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"({"type":"gradient","stops":{}})", "err invalid type: map, expected a sequence"},
      {R"({"type":"gradient","stops":[],"stops":[]})", "err duplicate field `stops`"},
      {R"({"type":"gradient","stops":[],"angle":1,"angle":1})", "err duplicate field `angle`"},
      {R"({"type":"gradient","stops":[],"radial":true,"radial":true})", "err duplicate field `radial`"},
      {R"({"type":"picture","media":)" + png + R"(,"media":)" + png + "}", "err duplicate field `media`"},
      {R"({"type":"picture","media":)" + png + R"(,"tile":true,"tile":true})", "err duplicate field `tile`"},
      {R"(["solid"])", "err invalid length 0, expected struct variant AreaFill::Solid with 1 element"},
      {R"(["gradient"])", "err invalid length 0, expected struct variant AreaFill::Gradient with 3 elements"},
      {R"(["picture"])", "err invalid length 0, expected struct variant AreaFill::Picture with 2 elements"},
      {R"(["gradient",[],0,false,1])", "err invalid length 4, expected 3 elements in sequence"},
      {R"(["picture",)" + png + ",false,1]", "err invalid length 3, expected 2 elements in sequence"},
      {R"(["none",null])", "err invalid length 1, expected 0 elements in sequence"},
      {R"({"type":"picture","media":{"data":""}})", "err missing field `contentType`"},
      {R"({"type":"picture","media":{"contentType":"image/png"}})", "err missing field `data`"},
      {R"({"type":"picture","media":{"contentType":"image/png","data":"iVBORw="}})", "err base64 length 7 is not a multiple of 4"},
      {R"({"type":"picture","media":"iVBORw=="})", "err invalid type: string \"iVBORw==\", expected struct Media"},
      {R"({"type":"pattern"})", "err unknown variant `pattern`, expected one of `none`, `solid`, `gradient`, `picture`"},
      {R"({"type":"Solid"})", "err unknown variant `Solid`, expected one of `none`, `solid`, `gradient`, `picture`"},
      {"[]", "err missing field `type`"},
      {"7", "err invalid type: integer `7`, expected internally tagged enum AreaFill"},
      {R"({"type":3,"media":)" + png + "}", "err invalid type: integer `3`, expected variant identifier",
       R"(ok {"type":"picture","media":)" + png + "}"},
      {R"({"type":4})", "err invalid type: integer `4`, expected variant identifier",
       "err invalid value: integer `4`, expected variant index 0 <= i < 4"},
      // Gradient stops.
      {R"({"type":"gradient","stops":[{"color":{"kind":"auto"}}]})", "err missing field `pos`"},
      {R"({"type":"gradient","stops":[{}]})", "err missing field `pos`"},
      {R"({"type":"gradient","stops":[{"pos":0}]})", "err missing field `color`"},
      {R"({"type":"gradient","stops":[{"pos":0,"pos":1,"color":{"kind":"auto"}}]})", "err duplicate field `pos`"},
      {R"({"type":"gradient","stops":[[]]})", "err invalid length 0, expected struct GradientStop with 2 elements"},
      {R"({"type":"gradient","stops":[[0]]})", "err invalid length 1, expected struct GradientStop with 2 elements"},
      {R"({"type":"gradient","stops":[[0,{"kind":"auto"},1]]})", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"type":"gradient","stops":[1]})", "err invalid type: integer `1`, expected struct GradientStop"},
      {R"({"type":"gradient","stops":[{"pos":"0","color":{"kind":"auto"}}]})",
       "err invalid type: string \"0\", expected f64"},
  });
}

// A stop read on its own rather than inside a gradient. The difference shows with an extra
// element: here the text route reports trailing characters and only the tree route counts 3
// against 2, while the same stop nested in a fill gives the counting message on both routes. Both
// fields are required, so [0] fails with length 1. The messages say GradientStop, the name given
// in the declaration, and not the C++ type's name.
TEST(ChartGradientStop, Cases) {
  check_cases<ChartGradientStop>({
      {R"({"color":{"kind":"auto"},"pos":1,"x":[]})", R"(ok {"pos":1.0,"color":{"kind":"auto"}})"},
      {R"([0.25,{"kind":"auto"}])", R"(ok {"pos":0.25,"color":{"kind":"auto"}})"},
      {"{}", "err missing field `pos`"},
      {"[0]", "err invalid length 1, expected struct GradientStop with 2 elements"},
      {R"([0,{"kind":"auto"},1])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"pos":0,"color":{"kind":"auto"},"color":{"kind":"auto"}})", "err duplicate field `color`"},
      {R"("stop")", "err invalid type: string \"stop\", expected struct GradientStop"},
  });
}

// Only writing is checked. Unlike a chart value, where null reads back as a blank, these fields
// are plain numbers, and the table for AreaFill shows a null angle being refused on reading. A
// fill holding such a number therefore does not survive a round trip.
TEST(AreaFill, NonFiniteAngleAndPositionAreWrittenAsNull) {
  // The values follow the member order of the gradient: the list with its one stop, then the
  // angle, then radial. The stop has NaN as its position and the fill has infinity as its angle,
  // so both kinds of number are covered, one nested and one at the top.
  AreaFill f = AreaFillGradient{{ChartGradientStop{std::numeric_limits<double>::quiet_NaN(), Color{ColorAuto{}}}},
                                std::numeric_limits<double>::infinity(), false};
  // The keys pos and angle stay in the output with null as their value instead of being left out.
  // Radial is absent only because it is false.
  EXPECT_EQ(json::to_json(f), R"({"type":"gradient","stops":[{"pos":null,"color":{"kind":"auto"}}],"angle":null})");
}

}  // namespace
}  // namespace dravo
