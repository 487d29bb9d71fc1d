// Legend, chart title and manual layout, read both ways.
#include "model/chart/legend_title_layout.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

TEST(Legend, Cases) {
  // Position is required although the struct starts it at right, so `{}` fails instead of giving a
  // right-hand legend. Overlay has a default, so `["bottom"]` is complete with one element, but
  // its null is still an error. For a position of 1, null or `{}` the text reader says just
  // "expected value", while the tree reader names the type it met. A member the legend does not
  // have, such as textFormat, is skipped and is gone from the output.
  check_cases<Legend>({
      {R"({"position":"left"})", R"(ok {"position":"left"})"},
      {R"({"overlay":false,"position":"left"})", R"(ok {"position":"left"})"},
      {R"({"overlay":true,"position":"top","textFormat":{"bold":true}})", R"(ok {"position":"top","overlay":true})"},
      {R"({"position":{"topRight":null}})", R"(ok {"position":"topRight"})"},
      {R"({"position":{"topRight":{}}})", "err invalid type: map, expected unit", R"(ok {"position":"topRight"})"},
      {R"(["bottom"])", R"(ok {"position":"bottom"})"},
      {R"(["right",true])", R"(ok {"position":"right","overlay":true})"},
      {"{}", "err missing field `position`"},
      {"[]", "err invalid length 0, expected struct Legend with 2 elements"},
      {R"(["top",false,1])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"position":"Left"})",
       "err unknown variant `Left`, expected one of `top`, `bottom`, `left`, `right`, `topRight`"},
      {R"({"position":"top-right"})",
       "err unknown variant `top-right`, expected one of `top`, `bottom`, `left`, `right`, `topRight`"},
      {R"({"position":"top","position":"top"})", "err duplicate field `position`"},
      {R"({"position":"top","overlay":true,"overlay":true})", "err duplicate field `overlay`"},
      {R"({"position":"top","overlay":null})", "err invalid type: null, expected a boolean"},
      {R"({"position":1})", "err expected value", "err invalid type: integer `1`, expected string or map"},
      {R"({"position":null})", "err expected value", "err invalid type: null, expected string or map"},
      {R"({"position":{}})", "err expected value", "err invalid value: map, expected map with a single key"},
      {R"({"position":{"top":null,"left":null}})", "err expected value",
       "err invalid value: map, expected map with a single key"},
      {R"("top")", "err invalid type: string \"top\", expected struct Legend"},
  });
}

TEST(ChartTitle, Cases) {
  // The JSON name is textFormat, not the C++ member's text_format. The missing `text` in
  // `{"text":{"type":"literal"}}` belongs to the inner text source; the title's own text is
  // optional, and null or nothing leaves it absent. A bare string is not accepted as a text, since
  // the source needs its type tag. A layout that is present must be complete, so one with x alone
  // fails on `y`.
  check_cases<ChartTitle>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"overlay":false,"text":null,"layout":null})", "ok {}"},
      {R"({"layout":{"x":0.1,"y":0.2},"textFormat":{"size":12},"overlay":true,"text":{"type":"literal","text":"T"}})",
       R"(ok {"text":{"type":"literal","text":"T"},"overlay":true,"textFormat":{"size":12.0},)"
       R"("layout":{"x":0.1,"y":0.2}})"},
      {R"({"text":{"type":"ref","formula":"S!A1","cache":"Q"},"position":"top"})",
       R"(ok {"text":{"type":"ref","formula":"S!A1","cache":"Q"}})"},
      {R"([null,true])", R"(ok {"overlay":true})"},
      {R"({"overlay":null})", "err invalid type: null, expected a boolean"},
      {R"({"text":"T"})", "err invalid type: string \"T\", expected internally tagged enum TextSource"},
      {R"({"text":{"type":"literal"}})", "err missing field `text`"},
      {R"({"text":null,"text":null})", "err duplicate field `text`"},
      {R"({"overlay":true,"overlay":true})", "err duplicate field `overlay`"},
      {R"({"textFormat":{},"textFormat":{}})", "err duplicate field `textFormat`"},
      {R"({"layout":null,"layout":null})", "err duplicate field `layout`"},
      {R"({"layout":{"x":1}})", "err missing field `y`"},
      {R"({"textFormat":{"bold":1}})", "err invalid type: integer `1`, expected a boolean"},
      {"[null,false,null,null,1]", "err trailing characters", "err invalid length 5, expected 4 elements in sequence"},
      {"true", "err invalid type: boolean `true`, expected struct ChartTitle"},
  });
}

TEST(ManualLayout, Cases) {
  // The position is required and the size optional, although the struct starts x and y at 0. With
  // several fields missing, the first in declaration order is reported: `{"w":0.1}` names `x`. In
  // `[0.1,0.2,null,0.3]` the null stands for w, so 0.3 becomes h. An array may stop after y, but
  // one element is too short and five are too many.
  check_cases<ManualLayout>({
      {R"({"x":1,"y":0})", R"(ok {"x":1.0,"y":0.0})"},
      {R"({"y":0.25,"x":0.5,"h":0.125,"w":0.75})", R"(ok {"x":0.5,"y":0.25,"w":0.75,"h":0.125})"},
      {R"({"x":1.5,"y":-0.2,"w":null})", R"(ok {"x":1.5,"y":-0.2})"},
      {"[0.1,0.2]", R"(ok {"x":0.1,"y":0.2})"},
      {"[0.1,0.2,null,0.3]", R"(ok {"x":0.1,"y":0.2,"h":0.3})"},
      {R"({"x":0.1})", "err missing field `y`"},
      {R"({"w":0.1})", "err missing field `x`"},
      {"{}", "err missing field `x`"},
      {"[]", "err invalid length 0, expected struct ManualLayout with 4 elements"},
      {"[0.1]", "err invalid length 1, expected struct ManualLayout with 4 elements"},
      {"[0,0,0,0,0]", "err trailing characters", "err invalid length 5, expected 4 elements in sequence"},
      {R"({"x":0,"x":0,"y":0})", "err duplicate field `x`"},
      {R"({"x":0,"y":0,"h":1,"h":1})", "err duplicate field `h`"},
      {R"({"x":null,"y":0})", "err invalid type: null, expected f64"},
      {R"({"x":0,"y":0,"w":"1"})", "err invalid type: string \"1\", expected f64"},
      {"null", "err invalid type: null, expected struct ManualLayout"},
  });
}

TEST(ManualLayout, NonFiniteSizeIsWrittenAsNullAndReadsBackAsNone) {
  // The values go in declaration order: x, y, w, h. Only the width is infinite, so the other three
  // show that their neighbours are unaffected.
  ManualLayout m{0.5, 0.5, std::numeric_limits<double>::infinity(), 0.25};
  EXPECT_EQ(json::to_json(m), R"({"x":0.5,"y":0.5,"w":null,"h":0.25})");
  auto back = json::read_json_text<ManualLayout>(json::to_json(m));
  // Stops the test if reading failed, because the next line looks inside the result.
  ASSERT_TRUE(back);
  // The width was present before writing and is absent now: the round trip succeeds but turns an
  // infinite width into an automatic one.
  EXPECT_FALSE(back->w);
  // A non-finite position is written as null too, which reads back as an error.
  m.x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(json::to_json(m), R"({"x":null,"y":0.5,"w":null,"h":0.25})");
  // Here x has no absent state to fall back on, so its null is refused and the whole layout is
  // lost, not just the one number. Text written from a layout with a non-finite position therefore
  // cannot be read back.
  EXPECT_FALSE(json::read_json_text<ManualLayout>(json::to_json(m)));
}

}  // namespace
}  // namespace dravo
