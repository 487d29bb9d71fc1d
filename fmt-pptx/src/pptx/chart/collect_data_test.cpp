// The data grid collected from a chart just read, and the chart left with
// the formulas alone.
#include <gtest/gtest.h>

#include "pptx/chart/collect_data.hpp"
#include "model/chart/chart_defaults.hpp"
#include "pptx/chart/chart_shape_json.hpp"

namespace dravo::pptx {
namespace {

std::vector<ChartValue> values(std::initializer_list<ChartValue> v) { return v; }
const ChartValue kBlank{std::monostate{}};

Series series(std::optional<TextSource> name, DataRef v, std::optional<DataRef> cats = std::nullopt) {
  Series s{.values = std::move(v)};
  s.name = std::move(name);
  s.categories = std::move(cats);
  return s;
}

TEST(CollectChartData, NamesValuesAndCategoriesFromTheCaches) {
  Chart c;
  c.kind = BarChart{};
  c.series.push_back(series(TextSourceLiteral{"Lit"},
                            DataRefRef{"Sheet1!$B$2:$B$3", values({ChartValue{1.0}, ChartValue{2.0}})},
                            DataRefRef{"Sheet1!$A$2:$A$3", values({ChartValue{1.0}, ChartValue{2.0}})}));
  c.series.push_back(series(TextSourceRef{"Sheet1!$C$1", "Cached"},
                            DataRefLiteral{values({ChartValue{" 3.5 "}, ChartValue{"x"}, kBlank, ChartValue{"inf"}})}));
  c.series.push_back(series(TextSourceRef{"Sheet1!$D$1", std::nullopt}, DataRefRef{"Sheet1!$D$2", std::nullopt}));
  c.series.push_back(series(std::nullopt, DataRefLiteral{}));
  const ChartShape shape = collect_chart_data(c, 7);
  EXPECT_EQ(shape.workbook, 7u);
  // The first series with categories gives them; padded to the longest list.
  EXPECT_EQ(shape.data.categories, (std::vector<std::string>{"1", "2", "", ""}));
  ASSERT_EQ(shape.data.series.size(), 4u);
  EXPECT_EQ(shape.data.series[0].name, "Lit");
  EXPECT_EQ(shape.data.series[0].values, (std::vector<std::optional<double>>{1, 2, std::nullopt, std::nullopt}));
  EXPECT_EQ(shape.data.series[1].name, "Cached");
  EXPECT_EQ(shape.data.series[1].values,
            (std::vector<std::optional<double>>{3.5, std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(shape.data.series[2].name, "");
  EXPECT_EQ(shape.data.series[2].values.size(), 4u);
  EXPECT_EQ(shape.data.series[3].name, "");
  for (const auto& s : shape.data.series) EXPECT_FALSE(s.format_code);

  // The formulas' caches are gone; literals stay as they were.
  const Chart& out = shape.chart;
  EXPECT_EQ(std::get<DataRefRef>(*out.series[0].categories).cache, std::nullopt);
  EXPECT_EQ(std::get<DataRefRef>(out.series[0].values).cache, std::nullopt);
  EXPECT_EQ(std::get<TextSourceLiteral>(*out.series[0].name).text, "Lit");
  EXPECT_EQ(std::get<TextSourceRef>(*out.series[1].name).cache, std::nullopt);
  EXPECT_EQ(out.series[1].values, c.series[1].values);
}

TEST(CollectChartData, ChartCategoriesWinAndNumbersBecomeTheirTexts) {
  Chart c;
  c.categories = DataRefRef{"Sheet1!$A$2:$A$4", values({ChartValue{0.1}, ChartValue{3.0}, kBlank})};
  c.series.push_back(series(std::nullopt, DataRefLiteral{values({ChartValue{1.0}})},
                            DataRefLiteral{values({ChartValue{"own"}})}));
  const ChartShape shape = collect_chart_data(c);
  EXPECT_EQ(shape.data.categories, (std::vector<std::string>{"0.1", "3", ""}));
  EXPECT_EQ(shape.data.series[0].values, (std::vector<std::optional<double>>{1, std::nullopt, std::nullopt}));
  EXPECT_EQ(std::get<DataRefRef>(*shape.chart.categories).cache, std::nullopt);
  EXPECT_EQ(shape.chart.series[0].categories, c.series[0].categories);
}

TEST(CollectChartData, WithoutCategoriesTheyAreNumbered) {
  Chart c;
  c.series.push_back(series(std::nullopt, DataRefLiteral{values({ChartValue{1.0}, ChartValue{2.0}, kBlank,
                                                                 ChartValue{4.0}})}));
  c.series.push_back(series(std::nullopt, DataRefLiteral{values({ChartValue{1.0}})}));
  const ChartShape shape = collect_chart_data(c);
  EXPECT_EQ(shape.data.categories, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(shape.data.series[1].values.size(), 4u);
  // A category formula without a cache counts as no categories.
  c.categories = DataRefRef{"Sheet1!$A$2:$A$5", std::nullopt};
  EXPECT_EQ(collect_chart_data(c).data.categories, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_TRUE(collect_chart_data(Chart{}).data.categories.empty());
}

// Whatever the caches held, the grid stays within a grid's own limits, and
// so do the point lists the chart keeps beside it; a chart within them is
// not cut.
TEST(CollectChartData, TheGridNeverExceedsTheLimitsOfAGrid) {
  const std::vector<ChartValue> many(kMaxChartCategories + 904, ChartValue{2.0});
  Chart c;
  c.categories = DataRefRef{"Sheet1!$A$2:$A$5001", many};
  for (std::size_t i = 0; i < kMaxChartSeries + 45; ++i)
    c.series.push_back(series(TextSourceLiteral{"S"}, i % 2 ? DataRef{DataRefRef{"Sheet1!$B$2", many}}
                                                           : DataRef{DataRefLiteral{many}}));
  Series& first = c.series[0];
  first.data_labels = DataLabels{};
  first.data_labels->range = DataRefRef{"Sheet1!$F$2", many};
  first.error_bars.push_back(ErrorBars{.amount = ErrorCustom{DataRefLiteral{many}, DataRefRef{"Sheet1!$G$2", many}}});
  bool cut = false;
  const ChartShape shape = collect_chart_data(c, std::nullopt, &cut);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(check_chart_data(shape.data)) << check_chart_data(shape.data).error();
  EXPECT_EQ(shape.data.series.size(), kMaxChartSeries);
  EXPECT_EQ(shape.data.categories.size(), kMaxChartCategories);
  for (const auto& s : shape.data.series) EXPECT_EQ(s.values.size(), kMaxChartCategories);
  EXPECT_EQ(shape.data.categories.back(), "2");
  // The chart's own series stay; what they keep of points is cut too.
  const Chart& out = shape.chart;
  EXPECT_EQ(out.series.size(), kMaxChartSeries + 45);
  EXPECT_EQ(std::get<DataRefLiteral>(out.series[0].values).values.size(), kMaxChartCategories);
  EXPECT_EQ(std::get<DataRefRef>(*out.series[0].data_labels->range).cache->size(), kMaxChartCategories);
  const auto& custom = std::get<ErrorCustom>(out.series[0].error_bars[0].amount);
  EXPECT_EQ(std::get<DataRefLiteral>(*custom.plus).values.size(), kMaxChartCategories);
  EXPECT_EQ(std::get<DataRefRef>(*custom.minus).cache->size(), kMaxChartCategories);

  Chart within;
  within.series.push_back(series(std::nullopt, DataRefLiteral{std::vector<ChartValue>(kMaxChartCategories)}));
  cut = true;
  EXPECT_EQ(collect_chart_data(within, std::nullopt, &cut).data.categories.size(), kMaxChartCategories);
  EXPECT_FALSE(cut);
}

TEST(ChartShapeJson, ReadsAndReportsTheReadersMessage) {
  auto data = chart_data_from_json(R"({"categories":["a"],"series":[{"name":"S","values":[1,null]}]})");
  ASSERT_TRUE(data) << data.error();
  EXPECT_EQ(data->series[0].values, (std::vector<std::optional<double>>{1, std::nullopt}));
  EXPECT_EQ(chart_data_from_json(chart_data_to_json(*data)), data);
  auto bad = chart_data_from_json(R"({"categories":[1]})");
  ASSERT_FALSE(bad);
  EXPECT_FALSE(bad.error().empty());
  EXPECT_FALSE(chart_shape_from_json("{"));
}

}  // namespace
}  // namespace dravo::pptx
