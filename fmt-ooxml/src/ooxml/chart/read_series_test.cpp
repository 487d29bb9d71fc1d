// Series and their data: caches and literals, references, text sources,
// data points, the data-label range and what a series reports as dropped.
#include "ooxml/chart/read_series.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ooxml/chart/chart_test_support.hpp"

namespace dravo::ooxml {
namespace {

using chart_test::el;

const ChartValue kBlank{std::monostate{}};
ChartValue num(double v) { return ChartValue{v}; }
ChartValue text(std::string t) { return ChartValue{std::move(t)}; }

std::vector<std::string> dropped(const ChartReadContext& ctx) { return {ctx.dropped.begin(), ctx.dropped.end()}; }

TEST(ChartSeriesData, PointCaches) {
  struct Case {
    std::string_view xml;
    bool numeric;
    std::vector<ChartValue> want;
  } cases[] = {
      {"<c:numCache><c:ptCount val=\"5\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt idx=\"3\"><c:v>2.5</c:v></c:pt>"
       "</c:numCache>",
       true, {num(1), kBlank, kBlank, num(2.5), kBlank}},
      {"<c:numCache><c:pt idx=\"2\"><c:v>7</c:v></c:pt></c:numCache>", true, {kBlank, kBlank, num(7)}},
      {"<c:numCache><c:ptCount val=\"1\"/><c:pt idx=\"1\"><c:v> 3 </c:v></c:pt></c:numCache>", true,
       {kBlank, num(3)}},
      {"<c:numCache><c:ptCount val=\"4\"/><c:pt idx=\"0\"><c:v>abc</c:v></c:pt><c:pt idx=\"1\"><c:v>INF</c:v></c:pt>"
       "<c:pt idx=\"2\"/><c:pt idx=\"3\"><c:v>NaN</c:v></c:pt></c:numCache>",
       true, {text("abc"), text("INF"), text(""), text("NaN")}},
      {"<c:numCache><c:pt idx=\"0\"><c:v>1e999</c:v></c:pt><c:pt idx=\"1\"><c:v>+4</c:v></c:pt></c:numCache>", true,
       {text("1e999"), num(4)}},
      {"<c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"1\"><c:v>a</c:v></c:pt><c:pt idx=\"1\"><c:v>b</c:v></c:pt>"
       "</c:strCache>",
       false, {kBlank, text("b")}},
      {"<c:strCache><c:pt idx=\"0\"><c:v> 12 </c:v></c:pt></c:strCache>", false, {text(" 12 ")}},
      {"<c:numCache><c:ptCount val=\"-3\"/></c:numCache>", true, {}},
      {"<c:numCache><c:ptCount val=\" 2\"/></c:numCache>", true, {}},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    EXPECT_EQ(read_point_cache(el(c.xml), c.numeric, ctx), c.want) << c.xml;
  }
}

TEST(ChartSeriesData, CacheLengthIsCappedAndClaimedFromTheBudget) {
  ChartReadContext ctx;
  auto far = read_point_cache(el("<c:numCache><c:pt idx=\"2000000\"><c:v>1</c:v></c:pt></c:numCache>"), true, ctx);
  EXPECT_EQ(far.size(), kChartCacheMaxValues);
  EXPECT_TRUE(std::ranges::all_of(far, [](const ChartValue& v) { return v == kBlank; }));
  EXPECT_EQ(ctx.cached_values, kChartCacheMaxValues);

  ChartReadContext small;
  small.cache_budget = 5;
  XmlElement three = el("<c:numCache><c:ptCount val=\"3\"/></c:numCache>");
  EXPECT_EQ(read_point_cache(three, true, small).size(), 3u);
  EXPECT_FALSE(small.over_budget);
  EXPECT_TRUE(read_point_cache(three, true, small).empty());
  EXPECT_TRUE(small.over_budget);
  EXPECT_TRUE(read_point_cache(el("<c:numCache/>"), true, small).empty());
}

TEST(ChartSeriesData, DataReferences) {
  struct Case {
    std::string_view xml;
    std::optional<DataRef> want;
  } cases[] = {
      {"<c:val><c:numRef><c:f> Sheet1!$B$2:$B$3 </c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>1</c:v>"
       "</c:pt></c:strCache></c:numRef></c:val>",
       DataRef{DataRefRef{"Sheet1!$B$2:$B$3", std::vector{text("1")}}}},
      {"<c:cat><c:strRef><c:f>S!A1</c:f><c:numCache><c:pt idx=\"0\"><c:v>2</c:v></c:pt></c:numCache>"
       "<c:strCache/></c:strRef></c:cat>",
       DataRef{DataRefRef{"S!A1", std::vector{num(2)}}}},
      {"<c:val><c:numRef><c:f>S!A1</c:f></c:numRef></c:val>", DataRef{DataRefRef{"S!A1", std::nullopt}}},
      {"<c:val><c:numRef><c:numCache/></c:numRef><c:numLit/></c:val>", std::nullopt},
      {"<c:val><c:extLst/><c:strLit><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>5</c:v></c:pt></c:strLit></c:val>",
       DataRef{DataRefLiteral{{text("5")}}}},
      {"<c:val><c:numLit><c:pt idx=\"0\"><c:v>5</c:v></c:pt></c:numLit></c:val>", DataRef{DataRefLiteral{{num(5)}}}},
      {"<c:val/>", std::nullopt},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    EXPECT_EQ(read_data_ref(el(c.xml), ctx), c.want) << c.xml;
    EXPECT_TRUE(ctx.dropped.empty());
  }
  ChartReadContext ctx;
  EXPECT_EQ(read_data_ref(el("<c:cat><c:multiLvlStrRef><c:f>S!A1:B2</c:f><c:multiLvlStrCache/></c:multiLvlStrRef>"
                             "</c:cat>"),
                          ctx),
            DataRef{(DataRefRef{"S!A1:B2", std::nullopt})});
  EXPECT_EQ(dropped(ctx), std::vector<std::string>{"multi-level categories"});
}

TEST(ChartSeriesData, TextSources) {
  struct Case {
    std::string_view xml;
    std::optional<TextSource> want;
  } cases[] = {
      {"<c:tx><c:strRef><c:f>S!B1</c:f><c:strCache><c:pt idx=\"1\"><c:v>B</c:v></c:pt><c:pt idx=\"0\"><c:v>A</c:v>"
       "</c:pt></c:strCache></c:strRef></c:tx>",
       TextSource{TextSourceRef{"S!B1", "B A"}}},
      {"<c:tx><c:strRef><c:f>S!B1</c:f></c:strRef></c:tx>", TextSource{TextSourceRef{"S!B1", std::nullopt}}},
      {"<c:tx><c:v> Name </c:v></c:tx>", TextSource{TextSourceLiteral{" Name "}}},
      {"<c:tx><c:strRef><c:strCache/></c:strRef><c:v>x</c:v></c:tx>", std::nullopt},
      {"<c:tx><c:rich><a:p><a:r><a:t>a</a:t></a:r></a:p><a:p><a:r><a:t>b</a:t></a:r></a:p></c:rich></c:tx>",
       TextSource{TextSourceLiteral{"a\nb"}}},
      {"<c:tx/>", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_text_source(el(c.xml)), c.want) << c.xml;
}

Series series(std::string_view inner, bool scatter, ChartReadContext& ctx) {
  return read_series(el("<c:ser>" + std::string(inner) + "</c:ser>"), scatter, ctx);
}

TEST(ChartSeriesData, ValuesAndCategoriesByGroupKind) {
  const std::string xy =
      "<c:val><c:numLit><c:pt idx=\"0\"><c:v>9</c:v></c:pt></c:numLit></c:val>"
      "<c:xVal><c:numLit><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numLit></c:xVal>"
      "<c:yVal><c:numLit><c:pt idx=\"0\"><c:v>2</c:v></c:pt></c:numLit></c:yVal>";
  ChartReadContext ctx;
  Series sc = series(xy, true, ctx);
  EXPECT_EQ(sc.values, DataRef{DataRefLiteral{{num(2)}}});
  EXPECT_EQ(sc.categories, DataRef{DataRefLiteral{{num(1)}}});
  Series bar = series(xy, false, ctx);
  EXPECT_EQ(bar.values, DataRef{DataRefLiteral{{num(9)}}});
  EXPECT_EQ(bar.categories, std::nullopt);
  EXPECT_TRUE(ctx.dropped.empty());
  EXPECT_EQ(series("<c:val><c:numRef><c:numCache/></c:numRef></c:val>", false, ctx).values,
            DataRef{DataRefLiteral{}});
}

TEST(ChartSeriesData, Smooth) {
  struct Case {
    std::string_view xml;
    bool scatter;
    std::optional<bool> want;
  } cases[] = {
      {"<c:smooth val=\"0\"/>", false, std::nullopt}, {"<c:smooth val=\"0\"/>", true, false},
      {"<c:smooth/>", false, true},                   {"<c:smooth/>", true, true},
      {"", true, std::nullopt},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    EXPECT_EQ(series(c.xml, c.scatter, ctx).smooth, c.want) << c.xml << c.scatter;
  }
}

TEST(ChartSeriesData, DataPoints) {
  ChartReadContext ctx;
  Series s = series(
      "<c:dPt><c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></c:spPr></c:dPt>"
      "<c:dPt><c:idx val=\"+4\"/><c:bubble3D val=\"0\"/><c:explosion val=\"0\"/><c:marker><c:symbol val=\"dot\"/>"
      "</c:marker></c:dPt>"
      "<c:dPt><c:idx val=\"4294967296\"/></c:dPt>"
      "<c:dPt><c:idx val=\"4\"/><c:explosion val=\"25\"/><c:pictureOptions/></c:dPt>",
      false, ctx);
  ASSERT_EQ(s.data_points.size(), 2u);
  EXPECT_EQ(s.data_points[0].idx, 4u);
  EXPECT_EQ(s.data_points[0].marker->symbol, MarkerSymbol::dot);
  EXPECT_EQ(s.data_points[1].idx, 4u);
  EXPECT_EQ(dropped(ctx), (std::vector<std::string>{"explosion", "pictureOptions"}));
}

TEST(ChartSeriesData, ErrorBarsAndTrendlinesKeptAndReported) {
  const std::string bars = "<c:errBars><c:errValType val=\"stdErr\"/></c:errBars>";
  const std::string trend = "<c:trendline><c:trendlineType val=\"linear\"/></c:trendline>";
  ChartReadContext ctx;
  Series three = series(bars + bars + bars, false, ctx);
  EXPECT_EQ(three.error_bars.size(), 2u);
  EXPECT_EQ(dropped(ctx), std::vector<std::string>{"errBars"});

  ChartReadContext ctx2;
  Series bad = series("<c:errBars><c:errValType val=\"x\"/></c:errBars>" + bars, false, ctx2);
  EXPECT_EQ(bad.error_bars.size(), 1u);
  EXPECT_EQ(dropped(ctx2), std::vector<std::string>{"errBars"});

  ChartReadContext ctx3;
  Series two = series(trend + "<c:trendline><c:trendlineType val=\"exp\"/></c:trendline>", false, ctx3);
  EXPECT_EQ(two.trendline->kind, TrendlineKind{TrendLinear{}});
  EXPECT_EQ(dropped(ctx3), std::vector<std::string>{"trendline"});

  ChartReadContext ctx4;
  Series later = series("<c:trendline><c:trendlineType val=\"cubic\"/></c:trendline>" + trend, false, ctx4);
  EXPECT_EQ(later.trendline->kind, TrendlineKind{TrendLinear{}});
  EXPECT_TRUE(ctx4.dropped.empty());
}

TEST(ChartSeriesData, DataLabelRange) {
  const std::string range =
      "<c:extLst><c:ext uri=\"{02D57815-91ED-43cb-92C2-25804820EDAC}\"><c15:datalabelsRange><c15:f> S!$C$2:$C$4 "
      "</c15:f><c15:dlblRangeCache><c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt idx=\"1\"><c:v>b"
      "</c:v></c:pt><c:pt idx=\"2\"><c:v>3</c:v></c:pt></c15:dlblRangeCache></c15:datalabelsRange></c:ext></c:extLst>";
  ChartReadContext ctx;
  Series s = series(range, false, ctx);
  DataLabels want;
  want.range = DataRef{DataRefRef{"S!$C$2:$C$4", std::vector{text("a"), text("b"), text("3")}}};
  EXPECT_EQ(s.data_labels, want);

  Series with_labels = series(range + "<c:dLbls><c:showVal val=\"1\"/></c:dLbls>", false, ctx);
  ASSERT_TRUE(with_labels.data_labels);
  EXPECT_TRUE(with_labels.data_labels->show_value);
  EXPECT_EQ(with_labels.data_labels->range, want.range);
  EXPECT_EQ(series("<c:extLst><c:ext><c15:datalabelsRange/></c:ext></c:extLst>", false, ctx).data_labels, std::nullopt);
  EXPECT_TRUE(ctx.dropped.empty());
}

TEST(ChartSeriesData, ReportedChildren) {
  struct Case {
    std::string_view xml;
    std::vector<std::string> want;
  } cases[] = {
      {"<c:invertIfNegative val=\"0\"/><c:idx val=\"0\"/><c:order val=\"0\"/><c:shape val=\"box\"/><c:extLst/>", {}},
      {"<c:bubble3D val=\"0\"/>", {"bubble3D"}},
      {"<c:explosion val=\"0\"/>", {}},
      {"<c:explosion val=\"25\"/><c:explosion/>", {"explosion"}},
      {"<c:pictureOptions/><c:bubbleSize/>", {"bubbleSize", "pictureOptions"}},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    series(c.xml, false, ctx);
    EXPECT_EQ(dropped(ctx), c.want) << c.xml;
  }
}

TEST(ChartSeriesData, SeriesWithOrder) {
  ChartReadContext ctx;
  auto all = chart_collect_series(
      el("<c:barChart><c:ser><c:order val=\"2\"/></c:ser><c:axId val=\"1\"/><c:ser><c:order val=\"0\"/></c:ser>"
         "<c:ser/></c:barChart>"),
      false, ctx);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, 2u);
  EXPECT_EQ(all[1].first, 0u);
  EXPECT_EQ(all[2].first, 4294967295u);
}

}  // namespace
}  // namespace dravo::ooxml
