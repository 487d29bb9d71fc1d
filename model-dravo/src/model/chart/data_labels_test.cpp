/*
 * Checks the JSON forms of data labels and of labels for single points, then the rule that decides
 * whether labels count as empty. The JSON tests are tables of inputs with their expected canonical
 * text or error. The last test builds records directly and changes one member at a time.
 */
#include "model/chart/data_labels.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::check_cases;

TEST(DataLabelsJson, Members) {
  // No member is required, so both {} and [] give the default record, and a short array fills the
  // show flags from the front. The keys idx, delete and layout belong to a point label and are
  // skipped here as unknown. Two labels for point 2 are both kept, in the order given.
  check_cases<DataLabels>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"position":null,"numberFormat":null,"range":null,"textFormat":null,"points":[]})", "ok {}"},
      {R"({"idx":3,"delete":true,"layout":{"x":1},"deep":[[[{"a":[null]}]]]})", "ok {}"},
      {"[true,true,true]", R"(ok {"showValue":true,"showPercent":true,"showCategory":true})"},
      {R"({"position":{"top":null}})", R"(ok {"position":"top"})"},
      // Written in declaration order whatever the input order.
      {R"({"points":[{"idx":1}],"leaderLines":true,"showLegendKey":true,"showValue":true})",
       R"(ok {"showValue":true,"showLegendKey":true,"leaderLines":true,"points":[{"idx":1}]})"},
      {R"({"points":[{"idx":2,"showValue":true},{"idx":2,"delete":true}]})",
       R"(ok {"points":[{"idx":2,"showValue":true},{"idx":2,"delete":true}]})"},
      {R"({"showRange":true,"range":{"type":"ref","formula":"Sheet1!$D$2:$D$3","cache":["a","b"]}})",
       R"(ok {"range":{"type":"ref","formula":"Sheet1!$D$2:$D$3","cache":["a","b"]},"showRange":true})"},
  });
}

TEST(DataLabelsJson, Failures) {
  // Optional members accept null, but flags and points do not. A position given twice fails
  // although the first is null. Flags are not converted from 1 or "true".
  check_cases<DataLabels>({
      {R"({"position":null,"position":"top"})", "err duplicate field `position`"},
      {R"({"showValue":true,"showValue":true})", "err duplicate field `showValue`"},
      {R"({"showValue":null})", "err invalid type: null, expected a boolean"},
      {R"({"showValue":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"({"showValue":"true"})", "err invalid type: string \"true\", expected a boolean"},
      {R"({"points":null})", "err invalid type: null, expected a sequence"},
      {R"({"numberFormat":0})", "err invalid type: integer `0`, expected a string"},
      {R"({"position":"Top"})",
       "err unknown variant `Top`, expected one of `bestFit`, `bottom`, `center`, `insideBase`, `insideEnd`, `left`, `outsideEnd`, `right`, `top`"},
      {R"({"points":[{}]})", "err missing field `idx`"},
      {"[false,false,false,false,false,null,null,null,false,false,null,[],true]", "err trailing characters",
       "err invalid length 13, expected 12 elements in sequence"},
      {"null", "err invalid type: null, expected struct DataLabels"},
  });
}

TEST(PointLabelJson, Forms) {
  // Only idx is required, so [5] is a complete label. Keys that belong to the holding DataLabels,
  // such as leaderLines, are skipped. 4294967295 is the largest index and the next integer fails.
  // An explicit "bold":false is kept in the output, and a layout without x is refused even when y
  // is given.
  check_cases<PointLabel>({
      {R"({"idx":3})", R"(ok {"idx":3})"},
      {"[5]", R"(ok {"idx":5})"},
      {R"({"idx":4294967295})", R"(ok {"idx":4294967295})"},
      {R"({"showLegendKey":true,"leaderLines":true,"range":{},"points":[],"idx":0})", R"(ok {"idx":0})"},
      {R"({"position":"top","layout":{"y":0.5,"x":0.25},"delete":true,"idx":1,"showRange":true,"textFormat":{"bold":false},"numberFormat":"0"})",
       R"(ok {"idx":1,"delete":true,"showRange":true,"position":"top","numberFormat":"0","textFormat":{"bold":false},"layout":{"x":0.25,"y":0.5}})"},
      {"{}", "err missing field `idx`"},
      {"[]", "err invalid length 0, expected struct PointLabel with 11 elements"},
      {R"({"idx":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"idx":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"idx":2.5})", "err invalid type: floating point `2.5`, expected u32"},
      {R"({"idx":1,"idx":1})", "err duplicate field `idx`"},
      {R"({"idx":1,"layout":{"y":0}})", "err missing field `x`"},
      {"7", "err invalid type: integer `7`, expected struct PointLabel"},
  });
}

TEST(DataLabelsEmpty, LooksOnlyAtShowFlagsAndPoints) {
  EXPECT_TRUE(data_labels_is_empty(DataLabels{}));
  // Every setting that does not itself show a label is filled in at once, and the record must
  // still count as empty.
  DataLabels settings_only;
  settings_only.leader_lines = true;
  settings_only.position = LabelPosition::top;
  settings_only.number_format = "0%";
  settings_only.range = DataRef{DataRefLiteral{}};
  settings_only.text_format = TextFormat{};
  EXPECT_TRUE(data_labels_is_empty(settings_only));

  // Starts from a fresh default record on each call, so an expectation below depends on the one
  // member it sets.
  const auto with = [](auto set) {
    DataLabels d;
    set(d);
    return data_labels_is_empty(d);
  };
  EXPECT_FALSE(with([](DataLabels& d) { d.show_value = true; }));
  EXPECT_FALSE(with([](DataLabels& d) { d.show_percent = true; }));
  EXPECT_FALSE(with([](DataLabels& d) { d.show_category = true; }));
  EXPECT_FALSE(with([](DataLabels& d) { d.show_series = true; }));
  EXPECT_FALSE(with([](DataLabels& d) { d.show_legend_key = true; }));
  EXPECT_FALSE(with([](DataLabels& d) { d.show_range = true; }));
  // The added point label has no show flag set; its mere presence makes the record non-empty.
  EXPECT_FALSE(with([](DataLabels& d) { d.points.push_back(PointLabel{}); }));
}

}  // namespace
}  // namespace dravo
