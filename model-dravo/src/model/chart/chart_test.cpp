/*
 * Pins the JSON contract of the chart record: what a minimal chart defaults to, which members are
 * written, and how bad input is reported. Most tests are tables of an input and its expected
 * outcome, either "ok" with the canonical text or "err" with the message. Those outcomes build on
 * one shared minimal pie chart, so a changed default or member order shows up in many cases at
 * once. The rest compare values directly, to show that JSON defaults agree with C++ ones and that
 * written labels can be read back.
 */
#include "model/chart/chart.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using chart_testing::check_cases;

// The canonical text of a chart given only a kind. Series and axes appear although they are
// defaults; the other members are left out while they hold theirs.
constexpr const char* kPie = R"({"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}}})";

// kPie with `extra` members after "axes" (they all come later in order).
std::string pie_with(const std::string& extra) {
  // The result already includes the "ok " prefix. Pass extra without an outer comma and with its
  // members in the order the writer uses, because it is inserted as it stands.
  return std::string(R"(ok {"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}},)") +
         extra + "}";
}

TEST(ChartJson, DefaultsAndWhatIsWritten) {
  // Kind is the only key that must be present, so this input shows the default of each other
  // member checked below.
  auto chart = json::read_json_text<Chart>(R"({"kind":{"type":"pie"}})");
  ASSERT_TRUE(chart.has_value());
  EXPECT_FALSE(chart->title.has_value());
  EXPECT_TRUE(chart->series.empty());
  EXPECT_TRUE(chart->axes == default_chart_axes());
  EXPECT_TRUE(chart->axes.val.major_gridlines);
  EXPECT_FALSE(chart->axes.cat.major_gridlines);
  EXPECT_FALSE(chart->axes.second_val.has_value());
  EXPECT_EQ(chart->style, 2);
  EXPECT_FALSE(chart->vary_colors);
  EXPECT_TRUE(chart->plot_visible_only);
  EXPECT_EQ(chart->display_blanks_as, DisplayBlanksAs::gap);
  EXPECT_TRUE(chart->data_labels == DataLabels{});
  // A chart built in C++ must equal the one read from minimal JSON. This fails if a member
  // initialiser and the reader's default drift apart.
  Chart pie;
  pie.kind = PieChart{};
  EXPECT_TRUE(*chart == pie);
  EXPECT_EQ(json::to_json(*chart), kPie);
  EXPECT_EQ(json::to_json(pie), kPie);
}

TEST(ChartJson, Members) {
  // An axes object given with an empty val turns the major gridlines off, while leaving axes out
  // keeps them on, so the two are written differently. Numbers are limited by their integer type
  // alone: a firstSliceAngle of 400 and a holeSize of 255 are kept. A gapWidth of 0 is written
  // because it is present, and the map form {"span":null} is reduced to "span". Empty data labels,
  // as an object or an array, equal the default and vanish.
  check_cases<Chart>({
      {R"({"kind":{"type":"pie"}})", std::string("ok ") + kPie},
      {R"({"title":null,"kind":{"type":"pie"},"legend":null,"overlap":null,"categories":null})",
       std::string("ok ") + kPie},
      {R"({"kind":{"type":"pie"},"foo":{"a":[1,{"b":null}]}})", std::string("ok ") + kPie},
      // "title" is written before "kind" whatever the input order.
      {R"({"kind":{"type":"pie"},"title":{"overlay":true}})",
       R"(ok {"title":{"overlay":true},"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{"majorGridlines":true}}})"},
      {R"({"kind":{"type":"pie"},"axes":{"cat":{},"val":{}}})",
       R"(ok {"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{}}})"},
      {R"({"kind":{"type":"pie"},"style":2,"varyColors":false,"plotVisibleOnly":true,"displayBlanksAs":"gap"})",
       std::string("ok ") + kPie},
      {R"({"kind":{"type":"pie"},"style":0})", pie_with(R"("style":0)")},
      {R"({"kind":{"type":"pie"},"style":255})", pie_with(R"("style":255)")},
      {R"({"kind":{"type":"pie"},"plotVisibleOnly":false,"varyColors":true})",
       pie_with(R"("varyColors":true,"plotVisibleOnly":false)")},
      {R"({"kind":{"type":"pie"},"displayBlanksAs":"zero"})", pie_with(R"("displayBlanksAs":"zero")")},
      {R"({"kind":{"type":"pie"},"displayBlanksAs":{"span":null}})", pie_with(R"("displayBlanksAs":"span")")},
      {R"({"kind":{"type":"pie"},"gapWidth":0,"overlap":-100,"firstSliceAngle":400,"holeSize":255})",
       pie_with(R"("gapWidth":0,"overlap":-100,"holeSize":255,"firstSliceAngle":400)")},
      {R"({"kind":{"type":"pie"},"roundedCorners":true,"highLowLines":{}})",
       pie_with(R"("roundedCorners":true,"highLowLines":{})")},
      {R"({"kind":{"type":"pie"},"dataLabels":{"showValue":true}})",
       pie_with(R"("dataLabels":{"showValue":true})")},
      {R"({"kind":{"type":"pie"},"dataLabels":{}})", std::string("ok ") + kPie},
      {R"({"kind":{"type":"pie"},"dataLabels":[]})", std::string("ok ") + kPie},
  });
}

// Data labels that draw nothing but carry settings (leader lines, position,
// number format, range, text format) are written, so that they survive a
// JSON round trip.
TEST(ChartJson, DataLabelsSettingsSurviveWriting) {
  // Each case sets one setting and no show flag. Even an empty textFormat object must be kept,
  // since present and absent are different values.
  check_cases<Chart>({
      {R"({"kind":{"type":"pie"},"dataLabels":{"leaderLines":true}})",
       pie_with(R"("dataLabels":{"leaderLines":true})")},
      {R"({"kind":{"type":"pie"},"dataLabels":{"position":"bestFit"}})",
       pie_with(R"("dataLabels":{"position":"bestFit"})")},
      {R"({"kind":{"type":"pie"},"dataLabels":{"numberFormat":"0%"}})",
       pie_with(R"("dataLabels":{"numberFormat":"0%"})")},
      {R"({"kind":{"type":"pie"},"dataLabels":{"range":{"type":"literal","values":["a"]}}})",
       pie_with(R"("dataLabels":{"range":{"type":"literal","values":["a"]}})")},
      {R"({"kind":{"type":"pie"},"dataLabels":{"textFormat":{}}})",
       pie_with(R"("dataLabels":{"textFormat":{}})")},
  });
  // These labels count as empty for drawing but differ from the default record. If the writer used
  // data_labels_is_empty to decide what to omit, the second read would lose both settings and the
  // last comparison would fail.
  auto chart = json::read_json_text<Chart>(R"({"kind":{"type":"pie"},"dataLabels":{"leaderLines":true,"position":"top"}})");
  ASSERT_TRUE(chart.has_value());
  EXPECT_TRUE(data_labels_is_empty(chart->data_labels));
  auto back = json::read_json_text<Chart>(json::to_json(*chart));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(*back == *chart);
}

TEST(ChartJson, Failures) {
  // Null stands for absence only in optional members such as title. Members with a plain default,
  // such as series, axes or style, refuse it, and a key given twice fails even when both values
  // are null. The numeric cases sit just outside their types: 256 and -1 for u8, 128 and -129 for
  // i8, 65536 for u16. An integer member also refuses 2.0, enumeration names are case-sensitive,
  // and a kind nested under an unknown key does not count.
  check_cases<Chart>({
      {"{}", "err missing field `kind`"},
      {R"({"foo":1,"bar":{"kind":{"type":"pie"}}})", "err missing field `kind`"},
      {R"({"title":null,"title":{},"kind":{"type":"pie"}})", "err duplicate field `title`"},
      {R"({"kind":{"type":"pie"},"kind":{"type":"pie"}})", "err duplicate field `kind`"},
      {R"({"kind":{"type":"pie"},"highLowLines":null,"highLowLines":null})", "err duplicate field `highLowLines`"},
      {R"({"kind":null})", "err invalid type: null, expected internally tagged enum ChartKind"},
      {R"({"kind":{"type":"pie"},"series":null})", "err invalid type: null, expected a sequence"},
      {R"({"kind":{"type":"pie"},"axes":null})", "err invalid type: null, expected struct Axes"},
      {R"({"kind":{"type":"pie"},"style":null})", "err invalid type: null, expected u8"},
      {R"({"kind":{"type":"pie"},"varyColors":null})", "err invalid type: null, expected a boolean"},
      {R"({"kind":{"type":"pie"},"roundedCorners":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"({"kind":{"type":"pie"},"dataLabels":null})", "err invalid type: null, expected struct DataLabels"},
      {R"({"kind":{"type":"pie"},"style":256})", "err invalid value: integer `256`, expected u8"},
      {R"({"kind":{"type":"pie"},"style":-1})", "err invalid value: integer `-1`, expected u8"},
      {R"({"kind":{"type":"pie"},"style":2.0})", "err invalid type: floating point `2.0`, expected u8"},
      {R"({"kind":{"type":"pie"},"overlap":128})", "err invalid value: integer `128`, expected i8"},
      {R"({"kind":{"type":"pie"},"overlap":-129})", "err invalid value: integer `-129`, expected i8"},
      {R"({"kind":{"type":"pie"},"holeSize":300})", "err invalid value: integer `300`, expected u8"},
      {R"({"kind":{"type":"pie"},"gapWidth":65536})", "err invalid value: integer `65536`, expected u16"},
      {R"({"kind":{"type":"pie"},"displayBlanksAs":"Zero"})",
       "err unknown variant `Zero`, expected one of `gap`, `zero`, `span`"},
      {R"({"kind":{"type":"pie"},"displayBlanksAs":null})", "err expected value",
       "err invalid type: null, expected string or map"},
      {R"({"kind":{"type":"pie"},"displayBlanksAs":{}})", "err expected value",
       "err invalid value: map, expected map with a single key"},
      {"5", "err invalid type: integer `5`, expected struct Chart"},
      {R"("pie")", "err invalid type: string \"pie\", expected struct Chart"},
  });
}

TEST(ChartJson, ArrayForm) {
  // Members are taken by position: title first, then kind, then series. Title may be missing, so
  // an empty array fails only at kind and reports length 1, the same as [null]. An array may stop
  // early after kind and the rest take their defaults, but a null in the place of series is
  // refused. The longest accepted array has 25 elements; the next case adds one more, and its two
  // messages show that the surplus is worded in two ways.
  check_cases<Chart>({
      {R"([null,{"type":"pie"}])", std::string("ok ") + kPie},
      {R"([{"overlay":true},{"type":"pie"},[],null,{"cat":{},"val":{}},{"position":"top"},7])",
       R"(ok {"title":{"overlay":true},"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{}},"legend":{"position":"top"},"style":7})"},
      {"[]", "err invalid length 1, expected struct Chart with 25 elements"},
      {"[null]", "err invalid length 1, expected struct Chart with 25 elements"},
      {R"([null,{"type":"pie"},[],null,{"cat":{},"val":{}},null,2,false,true,"gap",{},null,null,null,null,null,null,null,null,null,null,false,null,null,null])",
       R"(ok {"kind":{"type":"pie"},"series":[],"axes":{"cat":{},"val":{}}})"},
      {R"([null,{"type":"pie"},[],null,{"cat":{},"val":{}},null,2,false,true,"gap",{},null,null,null,null,null,null,null,null,null,null,false,null,null,null,0])",
       "err trailing characters", "err invalid length 26, expected 25 elements in sequence"},
      {R"([null,{"type":"pie"},null])", "err invalid type: null, expected a sequence"},
  });
}

// An unknown key's value is skipped but must still be well-formed JSON.
TEST(ChartJson, MalformedValueUnderUnknownKeyFails) {
  // The trailing comma makes the array malformed. The text reader meets it while skipping foo,
  // whereas the tree route already fails at parsing, before a Chart is read, hence the different
  // prefixes.
  const char* text = R"({"kind":{"type":"pie"},"foo":[1,]})";
  EXPECT_TRUE(testing::via_text<Chart>(text).starts_with("err ")) << testing::via_text<Chart>(text);
  EXPECT_TRUE(testing::via_tree<Chart>(text).starts_with("syntax ")) << testing::via_tree<Chart>(text);
}

}  // namespace
}  // namespace dravo
