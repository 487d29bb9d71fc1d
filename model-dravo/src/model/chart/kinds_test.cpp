// Chart kinds and their plain enumerations, read both ways.
#include <gtest/gtest.h>

#include "model/chart/testing/chart_cases.hpp"
#include "model/choices/chart.hpp"
#include "model/enums/chart.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// The tail of the unknown-variant message for the type tag. The order is also the index order used
// in tree reading: counting from 0, `pie` is 3 and `scatter` is 5, which the index cases at the
// end of this test file rely on. A new kind changes this list and the bound of 8 in the index
// error.
constexpr const char* kUnknownKind =
    "expected one of `bar`, `line`, `area`, `pie`, `doughnut`, `scatter`, `combo`, `unsupported`";

// Pins the written form as an exact string, so a change in member order, spacing or tag position
// fails here. The tag comes first, and fields with ordinary values such as markers false are still
// written, because these kinds have no defaults to omit.
TEST(ChartKind, EveryVariantIsWrittenInItsExactForm) {
  const std::pair<ChartKind, const char*> forms[] = {
      {BarChart{BarDirection::column, BarGrouping::clustered},
       R"({"type":"bar","direction":"column","grouping":"clustered"})"},
      {LineChart{BarGrouping::standard, false}, R"({"type":"line","grouping":"standard","markers":false})"},
      {AreaChart{BarGrouping::stacked}, R"({"type":"area","grouping":"stacked"})"},
      {PieChart{}, R"({"type":"pie"})"},
      {DoughnutChart{}, R"({"type":"doughnut"})"},
      {ScatterChart{ScatterStyle::lineMarker}, R"({"type":"scatter","style":"lineMarker"})"},
      {ComboChart{}, R"({"type":"combo"})"},
      {UnsupportedChart{"radarChart", "<c:chartSpace>\"\u00e9\"</c:chartSpace>"},
       R"({"type":"unsupported","kind":"radarChart","xml":"<c:chartSpace>\"é\"</c:chartSpace>"})"},
  };
  for (const auto& [kind, form] : forms) {
    EXPECT_EQ(json::to_json(kind), form);
    // Each form reads back as the same kind, both ways.
    auto text = json::read_json_text<ChartKind>(form);
    // ASSERT rather than EXPECT, because the next line dereferences the result. A failure ends the
    // whole test, so the forms after this one are not tried.
    ASSERT_TRUE(text) << form;
    EXPECT_EQ(*text, kind) << form;
    // The second reader works on an already parsed document and is checked separately, because the
    // two can disagree on the same input, as the index cases below show.
    auto tree = json::read_json_tree<ChartKind>(*json::parse_json(form));
    ASSERT_TRUE(tree) << form;
    EXPECT_EQ(*tree, kind) << form;
  }
}

TEST(ChartKind, Cases) {
  // In the array form the tag is the first element and is not counted in the lengths:
  // `["bar","column"]` reports length 1, as one of the two fields is there. Extra object members
  // are ignored, yet an extra array element is an error, even for `pie`. Members may come before
  // the tag, so they have to be kept until the kind is known. Fields here follow the tree reader's
  // rules even when read from text: `{"bar":{}}` is accepted by both, unlike the same shape for a
  // line's dash. As a tag, 3 gives `pie` from a tree, while 9 is out of range and -1 is not taken
  // as an index at all.
  check_cases<ChartKind>({
      // The tag anywhere; unit variants ignore other members.
      {R"({"grouping":"stacked","type":"area"})", R"(ok {"type":"area","grouping":"stacked"})"},
      {R"({"type":"pie","direction":"bar"})", R"(ok {"type":"pie"})"},
      {R"({"direction":{"x":[1]},"type":"doughnut"})", R"(ok {"type":"doughnut"})"},
      {R"({"type":"line","markers":true,"grouping":"standard"})",
       R"(ok {"type":"line","grouping":"standard","markers":true})"},
      {R"({"type":"bar","direction":"column","grouping":"standard"})",
       R"(ok {"type":"bar","direction":"column","grouping":"standard"})"},
      {R"({"type":"bar","direction":{"bar":null},"grouping":"clustered","color":{}})",
       R"(ok {"type":"bar","direction":"bar","grouping":"clustered"})"},
      {R"({"type":"bar","direction":{"bar":{}},"grouping":"percentStacked"})",
       R"(ok {"type":"bar","direction":"bar","grouping":"percentStacked"})"},
      {R"({"type":"\u0070ie"})", R"(ok {"type":"pie"})"},
      {R"(["scatter","smooth"])", R"(ok {"type":"scatter","style":"smooth"})"},
      {R"(["bar","bar","stacked"])", R"(ok {"type":"bar","direction":"bar","grouping":"stacked"})"},
      {R"({"type":"unsupported","kind":"stockChart","xml":""})",
       R"(ok {"type":"unsupported","kind":"stockChart","xml":""})"},
      // No defaults.
      {R"({"type":"bar","direction":"column"})", "err missing field `grouping`"},
      {R"({"type":"bar","grouping":"clustered"})", "err missing field `direction`"},
      {R"({"type":"line","grouping":"standard"})", "err missing field `markers`"},
      {R"({"type":"scatter"})", "err missing field `style`"},
      {R"({"type":"unsupported","xml":""})", "err missing field `kind`"},
      {R"({"type":"unsupported","kind":"x"})", "err missing field `xml`"},
      {R"({"grouping":"stacked"})", "err missing field `type`"},
      {"[]", "err missing field `type`"},
      {R"({"type":"area","type":"area","grouping":"stacked"})", "err duplicate field `type`"},
      {R"({"type":"area","grouping":"stacked","grouping":"stacked"})", "err duplicate field `grouping`"},
      {R"({"type":"line","grouping":"standard","markers":true,"markers":true})", "err duplicate field `markers`"},
      {R"({"type":"column"})", std::string("err unknown variant `column`, ") + kUnknownKind},
      {R"({"type":"Pie"})", std::string("err unknown variant `Pie`, ") + kUnknownKind},
      {R"(["scatter"])", "err invalid length 0, expected struct variant ChartKind::Scatter with 1 element"},
      {R"(["bar","column"])", "err invalid length 1, expected struct variant ChartKind::Bar with 2 elements"},
      {R"(["line"])", "err invalid length 0, expected struct variant ChartKind::Line with 2 elements"},
      {R"(["area"])", "err invalid length 0, expected struct variant ChartKind::Area with 1 element"},
      {R"(["unsupported","x"])", "err invalid length 1, expected struct variant ChartKind::Unsupported with 2 elements"},
      {R"(["pie",1])", "err invalid length 1, expected 0 elements in sequence"},
      {R"(["area","stacked","x"])", "err invalid length 2, expected 1 element in sequence"},
      // Field values.
      {R"({"type":"bar","direction":"Bar","grouping":"clustered"})",
       "err unknown variant `Bar`, expected `column` or `bar`"},
      {R"({"type":"bar","direction":"horizontal","grouping":"clustered"})",
       "err unknown variant `horizontal`, expected `column` or `bar`"},
      {R"({"type":"area","grouping":"none"})",
       "err unknown variant `none`, expected one of `standard`, `clustered`, `stacked`, `percentStacked`"},
      {R"({"type":"scatter","style":"dots"})",
       "err unknown variant `dots`, expected one of `marker`, `lineMarker`, `line`, `smoothMarker`, `smooth`"},
      {R"({"type":"area","grouping":{}})", "err invalid value: map, expected map with a single key"},
      {R"({"type":"area","grouping":{"stacked":null,"standard":null}})",
       "err invalid value: map, expected map with a single key"},
      {R"({"type":"area","grouping":1})", "err invalid type: integer `1`, expected string or map"},
      {R"({"type":"area","grouping":null})", "err invalid type: null, expected string or map"},
      {R"({"type":"line","grouping":"standard","markers":null})", "err invalid type: null, expected a boolean"},
      {R"({"type":"line","grouping":"standard","markers":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"({"type":"unsupported","kind":1,"xml":""})", "err invalid type: integer `1`, expected a string"},
      {"null", "err invalid type: null, expected internally tagged enum ChartKind"},
      {R"("pie")", "err invalid type: string \"pie\", expected internally tagged enum ChartKind"},
      {R"({"type":null})", "err invalid type: null, expected variant identifier"},
      // The variant index is a tag only in tree reading.
      {R"({"type":3})", "err invalid type: integer `3`, expected variant identifier", R"(ok {"type":"pie"})"},
      {R"([5,"line"])", "err invalid type: integer `5`, expected variant identifier",
       R"(ok {"type":"scatter","style":"line"})"},
      {R"({"type":9})", "err invalid type: integer `9`, expected variant identifier",
       "err invalid value: integer `9`, expected variant index 0 <= i < 8"},
      {R"({"type":-1})", "err invalid type: integer `-1`, expected variant identifier"},
  });
}

}  // namespace
}  // namespace dravo
