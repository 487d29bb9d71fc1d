#include "model/chart/trendline.hpp"

#include <gtest/gtest.h>

#include "model/chart/testing/chart_cases.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using chart_testing::check_cases;

TEST(TrendlineJson, Members) {
  check_cases<Trendline>({
      {R"({"kind":{"type":"linear"}})", R"(ok {"kind":{"type":"linear"}})"},
      {R"({"displayEquation":false,"name":null,"line":null,"kind":{"type":"linear"},"color":{"a":[1]}})",
       R"(ok {"kind":{"type":"linear"}})"},
      {R"({"kind":{"type":"linear"},"name":""})", R"(ok {"kind":{"type":"linear"},"name":""})"},
      {R"({"line":{"width":9525},"displayRSquared":true,"displayEquation":true,"name":"T","kind":{"type":"power"}})",
       R"(ok {"kind":{"type":"power"},"name":"T","displayEquation":true,"displayRSquared":true,"line":{"width":9525}})"},
      {R"([{"type":"power"}])", R"(ok {"kind":{"type":"power"}})"},
      {R"([{"type":"power"},null,true])", R"(ok {"kind":{"type":"power"},"displayEquation":true})"},
      {R"({"kind":{"order":2,"type":"polynomial"}})", R"(ok {"kind":{"type":"polynomial","order":2}})"},
      {R"({"kind":["polynomial",3]})", R"(ok {"kind":{"type":"polynomial","order":3}})"},
      {R"({"kind":{"type":"polynomial","order":0}})", R"(ok {"kind":{"type":"polynomial","order":0}})"},
      {R"({"kind":{"type":"polynomial","order":255}})", R"(ok {"kind":{"type":"polynomial","order":255}})"},
      {R"({"kind":{"type":"movingAverage","period":0}})", R"(ok {"kind":{"type":"movingAverage","period":0}})"},
      {R"({"kind":{"type":"linear","order":3}})", R"(ok {"kind":{"type":"linear"}})"},
      {R"({"kind":["linear"]})", R"(ok {"kind":{"type":"linear"}})"},
  });
}

TEST(TrendlineJson, Failures) {
  check_cases<Trendline>({
      {R"({"name":"T","displayEquation":true,"displayRSquared":true,"line":{}})", "err missing field `kind`"},
      {"[]", "err invalid length 0, expected struct Trendline with 5 elements"},
      {R"({"kind":{"type":"linear"},"kind":{"type":"linear"}})", "err duplicate field `kind`"},
      {R"({"kind":{"type":"linear"},"name":null,"name":"T"})", "err duplicate field `name`"},
      {R"({"kind":{"type":"linear"},"displayEquation":null})", "err invalid type: null, expected a boolean"},
      {R"({"kind":{"type":"linear"},"name":3})", "err invalid type: integer `3`, expected a string"},
      {R"([{"type":"linear"},null,false,false,null,null])", "err trailing characters",
       "err invalid length 6, expected 5 elements in sequence"},
      {"null", "err invalid type: null, expected struct Trendline"},
      {R"({"kind":null})", "err invalid type: null, expected internally tagged enum TrendlineKind"},
      {R"({"kind":{}})", "err missing field `type`"},
      {R"({"kind":[]})", "err missing field `type`"},
      {R"({"kind":{"type":"linear","type":"power"}})", "err duplicate field `type`"},
      {R"({"kind":{"type":"Linear"}})",
       "err unknown variant `Linear`, expected one of `linear`, `exponential`, `logarithmic`, `power`, `polynomial`, `movingAverage`"},
      {R"({"kind":{"type":"MovingAverage","period":1}})",
       "err unknown variant `MovingAverage`, expected one of `linear`, `exponential`, `logarithmic`, `power`, `polynomial`, `movingAverage`"},
      {R"({"kind":{"type":"polynomial"}})", "err missing field `order`"},
      {R"({"kind":{"type":"movingAverage"}})", "err missing field `period`"},
      {R"({"kind":{"type":"polynomial","order":1,"order":2}})", "err duplicate field `order`"},
      {R"({"kind":["polynomial"]})", "err invalid length 0, expected struct variant TrendlineKind::Polynomial with 1 element"},
      {R"({"kind":["movingAverage"]})",
       "err invalid length 0, expected struct variant TrendlineKind::MovingAverage with 1 element"},
      {R"({"kind":["polynomial",2,3]})", "err invalid length 2, expected 1 element in sequence"},
      {R"({"kind":["linear",1]})", "err invalid length 1, expected 0 elements in sequence"},
      {R"({"kind":{"type":"polynomial","order":256}})", "err invalid value: integer `256`, expected u8"},
      {R"({"kind":{"type":"polynomial","order":-1}})", "err invalid value: integer `-1`, expected u8"},
      {R"({"kind":{"type":"polynomial","order":2.0}})", "err invalid type: floating point `2.0`, expected u8"},
      {R"({"kind":{"type":"polynomial","order":2.5}})", "err invalid type: floating point `2.5`, expected u8"},
      {R"({"kind":{"type":"movingAverage","period":-1}})", "err invalid value: integer `-1`, expected u32"},
      {R"({"kind":{"type":"movingAverage","period":null}})", "err invalid type: null, expected u32"},
  });
}

// Tree reading also takes a variant's index number as the tag.
TEST(TrendlineJson, TagIndexFromTree) {
  EXPECT_EQ(testing::via_tree<Trendline>(R"({"kind":{"type":4,"order":2}})"),
            R"(ok {"kind":{"type":"polynomial","order":2}})");
  EXPECT_EQ(testing::via_tree<Trendline>(R"({"kind":{"type":6}})"),
            "err invalid value: integer `6`, expected variant index 0 <= i < 6");
  EXPECT_TRUE(testing::via_text<Trendline>(R"({"kind":{"type":4,"order":2}})")
                  .starts_with("err invalid type: integer `4`, expected variant identifier"));
}

}  // namespace
}  // namespace dravo
