#include "model/chart/series.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/chart/testing/chart_cases.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using chart_testing::check_cases;

TEST(SeriesJson, Members) {
  const std::string only_values = R"(ok {"values":{"type":"literal","values":[]}})";
  check_cases<Series>({
      {R"({"values":{"type":"literal","values":[]}})", only_values},
      {R"({"values":{"type":"literal","values":[]},"name":null,"categories":null,"kind":null,"fill":null,"line":null,"marker":null,"dataLabels":null,"trendline":null,"smooth":null})",
       only_values},
      {R"({"axis":"primary","values":{"type":"literal","values":[]},"dataPoints":[],"errorBars":[],"order":{"x":[1]}})",
       only_values},
      {R"({"values":{"type":"literal","values":[]},"axis":"secondary"})",
       R"(ok {"values":{"type":"literal","values":[]},"axis":"secondary"})"},
      {R"({"values":{"type":"literal","values":[]},"axis":{"secondary":null}})",
       R"(ok {"values":{"type":"literal","values":[]},"axis":"secondary"})"},
      {R"({"values":{"type":"literal","values":[]},"smooth":false})",
       R"(ok {"values":{"type":"literal","values":[]},"smooth":false})"},
      // A series writes its own labels whenever present, even empty ones.
      {R"({"values":{"type":"literal","values":[]},"dataLabels":{}})",
       R"(ok {"values":{"type":"literal","values":[]},"dataLabels":{}})"},
      {R"({"values":{"type":"literal","values":[]},"dataLabels":{"leaderLines":true}})",
       R"(ok {"values":{"type":"literal","values":[]},"dataLabels":{"leaderLines":true}})"},
      // Kept as read: a line kind for a series, data points beyond the values.
      {R"({"kind":{"type":"line","grouping":"standard","markers":false},"values":{"type":"literal","values":[1]},"dataPoints":[{"idx":9}]})",
       R"(ok {"values":{"type":"literal","values":[1.0]},"kind":{"type":"line","grouping":"standard","markers":false},"dataPoints":[{"idx":9}]})"},
      {R"({"errorBars":[{"amount":{"type":"stdErr"}},{"direction":"x","amount":{"type":"stdErr"}}],"values":{"type":"literal","values":[]}})",
       R"(ok {"values":{"type":"literal","values":[]},"errorBars":[{"barType":"both","amount":{"type":"stdErr"}},{"direction":"x","barType":"both","amount":{"type":"stdErr"}}]})"},
      {R"([null,{"type":"literal","values":[]}])", only_values},
      {R"([{"type":"literal","text":"S"},{"type":"literal","values":[]},null,null,"secondary"])",
       R"(ok {"name":{"type":"literal","text":"S"},"values":{"type":"literal","values":[]},"axis":"secondary"})"},
  });
}

TEST(SeriesJson, Failures) {
  check_cases<Series>({
      {"{}", "err missing field `values`"},
      {R"({"name":{"type":"literal","text":"S"}})", "err missing field `values`"},
      {R"({"values":null})", "err invalid type: null, expected internally tagged enum DataRef"},
      {R"({"values":{"type":"literal","values":[]},"values":{"type":"literal","values":[]}})",
       "err duplicate field `values`"},
      {R"({"smooth":null,"smooth":true,"values":{"type":"literal","values":[]}})", "err duplicate field `smooth`"},
      {R"({"values":{"type":"literal","values":[]},"axis":null})", "err expected value",
       "err invalid type: null, expected string or map"},
      {R"({"values":{"type":"literal","values":[]},"axis":"Secondary"})",
       "err unknown variant `Secondary`, expected `primary` or `secondary`"},
      {R"({"values":{"type":"literal","values":[]},"dataPoints":null})", "err invalid type: null, expected a sequence"},
      {R"({"values":{"type":"literal","values":[]},"errorBars":null})", "err invalid type: null, expected a sequence"},
      {R"({"values":{"type":"literal","values":[]},"errorBars":{}})", "err invalid type: map, expected a sequence"},
      {R"({"values":{"type":"literal","values":[]},"smooth":"yes"})",
       "err invalid type: string \"yes\", expected a boolean"},
      {R"({"values":{"type":"literal","values":[]},"trendline":{}})", "err missing field `kind`"},
      {"[]", "err invalid length 1, expected struct Series with 14 elements"},
      {"[null]", "err invalid length 1, expected struct Series with 14 elements"},
      {R"([null,{"type":"literal","values":[]},null,null,"primary",null,null,null,[],null,null,null,[],null,null])",
       "err trailing characters", "err invalid length 15, expected 14 elements in sequence"},
      {"true", "err invalid type: boolean `true`, expected struct Series"},
  });
}

// Tree reading also takes an empty object in place of null in the one-key
// form of the axis group.
TEST(SeriesJson, AxisGroupOneKeyFormFromTree) {
  EXPECT_EQ(testing::via_tree<Series>(R"({"values":{"type":"literal","values":[]},"axis":{"secondary":{}}})"),
            R"(ok {"values":{"type":"literal","values":[]},"axis":"secondary"})");
}

}  // namespace
}  // namespace dravo
