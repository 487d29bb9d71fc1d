// Markers and data points, read both ways.
#include "model/chart/markers.hpp"

#include <gtest/gtest.h>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

constexpr const char* kSymbols =
    "expected one of `none`, `auto`, `circle`, `dash`, `diamond`, `dot`, `plus`, `square`, `star`, `triangle`, `x`";

TEST(Marker, Cases) {
  check_cases<Marker>({
      {R"({"symbol":"circle"})", R"(ok {"symbol":"circle"})"},
      {R"({"symbol":"auto","size":null,"fill":null,"line":null,"color":"red"})", R"(ok {"symbol":"auto"})"},
      {R"({"line":{"width":9525},"fill":{"type":"none"},"size":0,"symbol":"x"})",
       R"(ok {"symbol":"x","size":0,"fill":{"type":"none"},"line":{"width":9525}})"},
      {R"({"symbol":"square","fill":{"color":{"kind":"rgb","value":"FF0000"},"type":"solid"}})",
       R"(ok {"symbol":"square","fill":{"type":"solid","color":{"kind":"rgb","value":"FF0000"}}})"},
      {R"({"symbol":{"dot":null}})", R"(ok {"symbol":"dot"})"},
      {R"(["dot"])", R"(ok {"symbol":"dot"})"},
      {R"(["star",7,null,{}])", R"(ok {"symbol":"star","size":7,"line":{}})"},
      {"{}", "err missing field `symbol`"},
      {R"({"size":5})", "err missing field `symbol`"},
      {"[]", "err invalid length 0, expected struct Marker with 4 elements"},
      {R"(["dot",1,null,null,null])", "err trailing characters",
       "err invalid length 5, expected 4 elements in sequence"},
      {R"({"symbol":"dot","symbol":"dot"})", "err duplicate field `symbol`"},
      {R"({"symbol":"dot","size":1,"size":1})", "err duplicate field `size`"},
      {R"({"symbol":"dot","fill":null,"fill":null})", "err duplicate field `fill`"},
      {R"({"symbol":"dot","line":{},"line":{}})", "err duplicate field `line`"},
      {R"({"symbol":"Circle"})", std::string("err unknown variant `Circle`, ") + kSymbols},
      {R"({"symbol":null})", "err expected value", "err invalid type: null, expected string or map"},
      {R"({"symbol":"dot","size":256})", "err invalid value: integer `256`, expected u8"},
      {R"({"symbol":"dot","size":-1})", "err invalid value: integer `-1`, expected u8"},
      {R"({"symbol":"dot","size":7.5})", "err invalid type: floating point `7.5`, expected u8"},
      {R"({"symbol":"dot","fill":{"type":"gradient"}})", "err unknown variant `gradient`, expected `none` or `solid`"},
      {R"({"symbol":"dot","fill":{"type":"solid"}})", "err missing field `color`"},
      {"5", "err invalid type: integer `5`, expected struct Marker"},
  });
}

TEST(DataPoint, Cases) {
  check_cases<DataPoint>({
      {R"({"idx":0})", R"(ok {"idx":0})"},
      {R"({"marker":{"symbol":"dot"},"line":{"none":true},"fill":{"type":"none"},"idx":4294967295})",
       R"(ok {"idx":4294967295,"fill":{"type":"none"},"line":{"none":true},"marker":{"symbol":"dot"}})"},
      {R"({"idx":3,"marker":null,"fill":null})", R"(ok {"idx":3})"},
      {"[2]", R"(ok {"idx":2})"},
      {"{}", "err missing field `idx`"},
      {"[]", "err invalid length 0, expected struct DataPoint with 4 elements"},
      {R"({"idx":1,"idx":1})", "err duplicate field `idx`"},
      {R"({"idx":1,"marker":{"symbol":"dot"},"marker":null})", "err duplicate field `marker`"},
      {R"({"idx":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"idx":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"idx":1.0})", "err invalid type: floating point `1.0`, expected u32"},
      {R"({"idx":null})", "err invalid type: null, expected u32"},
      {R"({"idx":0,"marker":{}})", "err missing field `symbol`"},
      {R"("p")", "err invalid type: string \"p\", expected struct DataPoint"},
  });
}

TEST(DataPoint, ListKeepsRepeatedIndicesInOrder) {
  auto v = json::read_json_text<std::vector<DataPoint>>(R"([{"idx":1,"line":{"width":1}},{"idx":1}])");
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 2u);
  EXPECT_TRUE((*v)[0].line);
  EXPECT_FALSE((*v)[1].line);
}

}  // namespace
}  // namespace dravo
