/*
 * Checks the grid limits, padding, sheet references, the settings of new charts by kind, and how a
 * chart's series follow a replaced grid. Grids come from a small generator and charts from
 * new_chart, so the tests share no state. The rebuilding tests alter the chart by hand before
 * replace_chart_data runs, and where one test replaces the grid several times, each step starts
 * from the result of the last.
 */
#include "model/chart/chart_defaults.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dravo {
namespace {

std::string formula(const DataRef& r) { return std::get<DataRefRef>(r).formula; }
// The name must be set and must be a reference: std::get throws on a literal, which fails the
// test.
std::string name_formula(const Series& s) { return std::get<TextSourceRef>(*s.name).formula; }

// The series get no values, whatever the number of categories, so blanks found in them later come
// from padding.
ChartData data(std::size_t series, std::size_t categories) {
  ChartData d;
  for (std::size_t c = 0; c < categories; ++c) d.categories.push_back("c" + std::to_string(c));
  for (std::size_t s = 0; s < series; ++s) d.series.push_back(ChartSeriesData{"s" + std::to_string(s), {}, {}});
  return d;
}

TEST(ChartData, Limits) {
  EXPECT_TRUE(check_chart_data(data(255, 4096)));
  EXPECT_EQ(check_chart_data(data(256, 1)).error(), "more than 255 series");
  EXPECT_EQ(check_chart_data(data(1, 4097)).error(), "more than 4096 categories");
  // With both limits exceeded the series count is reported, being checked first.
  EXPECT_EQ(check_chart_data(data(256, 4097)).error(), "more than 255 series");
  ChartData d = data(2, 2);
  d.series[0].values = {1.0, std::nullopt};
  d.series[1].values = {std::numeric_limits<double>::infinity()};
  EXPECT_EQ(check_chart_data(d).error(), "series s1 has a value that is not finite");
  // Series s1 still holds infinity, but s0 comes first and is the one named.
  d.series[0].values = {std::nan("")};
  EXPECT_EQ(check_chart_data(d).error(), "series s0 has a value that is not finite");
}

TEST(ChartData, PadAndDefaults) {
  ChartData d = data(2, 3);
  d.series[0].values = {1.0};
  d.series[1].values = {1.0, 2.0, 3.0, 4.0};
  // The short series gains two blanks and the long one loses its 4.0, so both end at three values.
  pad_chart_series(d);
  EXPECT_EQ(d.series[0].values, (std::vector<std::optional<double>>{1.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(d.series[1].values, (std::vector<std::optional<double>>{1.0, 2.0, 3.0}));

  ChartData def = default_chart_data();
  EXPECT_EQ(def.categories, (std::vector<std::string>{"Category 1", "Category 2", "Category 3", "Category 4"}));
  ASSERT_EQ(def.series.size(), 3u);
  EXPECT_EQ(def.series[1].name, "Series 2");
  EXPECT_EQ(def.series[1].values, (std::vector<std::optional<double>>{2.4, 4.4, 1.8, 2.8}));
  EXPECT_EQ(def.series[2].values, (std::vector<std::optional<double>>{2, 2, 3, 5}));
  ChartData sc = default_scatter_data();
  EXPECT_EQ(sc.categories, (std::vector<std::string>{"0.7", "1.8", "2.6"}));
  ASSERT_EQ(sc.series.size(), 1u);
  EXPECT_EQ(sc.series[0].name, "Y-Values");
}

TEST(SheetReferences, LettersAndRanges) {
  struct Case {
    std::size_t n;
    std::string letters;
  };
  // The indexes lie on both sides of each change of length: 25 and 26 between one letter and two,
  // 701 and 702 between two and three. There are 26 + 26 * 26 = 702 columns with one or two
  // letters, numbered from 0.
  for (const Case& c : {Case{0, "A"}, Case{1, "B"}, Case{25, "Z"}, Case{26, "AA"}, Case{27, "AB"}, Case{51, "AZ"},
                        Case{52, "BA"}, Case{701, "ZZ"}, Case{702, "AAA"}})
    EXPECT_EQ(sheet_column_letters(c.n), c.letters) << c.n;
  EXPECT_EQ(sheet_range(1, 1, 1), "Sheet1!$B$1");
  EXPECT_EQ(sheet_range(1, 2, 5), "Sheet1!$B$2:$B$5");
  EXPECT_EQ(sheet_range(0, 2, 2), "Sheet1!$A$2");
}

TEST(NewChart, ClusteredBar) {
  ChartShape s = new_chart(ChartKind{BarChart{BarDirection::column, BarGrouping::clustered}});
  const Chart& c = s.chart;
  ASSERT_EQ(c.series.size(), 3u);
  ASSERT_TRUE(c.title);
  EXPECT_EQ(c.title->text, (TextSource{TextSourceLiteral{"Chart Title"}}));
  EXPECT_FALSE(c.title->overlay);
  EXPECT_EQ(c.legend, (Legend{LegendPosition::bottom, false}));
  EXPECT_EQ(c.gap_width, 219);
  EXPECT_EQ(c.overlap, -27);
  EXPECT_EQ(c.axes, default_chart_axes());
  EXPECT_TRUE(c.axes.val.major_gridlines);
  EXPECT_EQ(c.style, 2);
  EXPECT_TRUE(c.plot_visible_only);
  EXPECT_FALSE(c.vary_colors);
  EXPECT_FALSE(s.workbook);
  EXPECT_EQ(name_formula(c.series[0]), "Sheet1!$B$1");
  // Series index 2 stands in column D, as column A holds the categories, and four categories fill
  // rows 2 to 5.
  EXPECT_EQ(formula(c.series[2].values), "Sheet1!$D$2:$D$5");
  EXPECT_EQ(formula(*c.categories), "Sheet1!$A$2:$A$5");
  EXPECT_FALSE(c.series[0].categories);

  // Only the grouping decides the gap width and overlap of a bar chart; its direction has no part
  // in them.
  ChartShape stacked = new_chart(ChartKind{BarChart{BarDirection::bar, BarGrouping::percentStacked}});
  EXPECT_EQ(stacked.chart.gap_width, 150);
  EXPECT_EQ(stacked.chart.overlap, 100);
}

TEST(NewChart, PieDoughnutScatterLine) {
  ChartShape d = new_chart(ChartKind{DoughnutChart{}});
  // A doughnut starts from the default grid of three series and keeps the first, so it loses the
  // title text but still has a legend.
  EXPECT_EQ(d.data.series.size(), 1u);
  EXPECT_EQ(d.chart.series.size(), 1u);
  ASSERT_TRUE(d.chart.title);
  EXPECT_FALSE(d.chart.title->text);
  EXPECT_EQ(d.chart.legend, (Legend{LegendPosition::bottom, false}));
  EXPECT_TRUE(d.chart.vary_colors);
  EXPECT_EQ(d.chart.hole_size, 75);
  EXPECT_FALSE(d.chart.gap_width);

  ChartShape p = new_chart(ChartKind{PieChart{}});
  EXPECT_EQ(p.chart.series.size(), 1u);
  EXPECT_TRUE(p.chart.vary_colors);
  EXPECT_FALSE(p.chart.hole_size);
  EXPECT_FALSE(p.chart.title->text);
  EXPECT_TRUE(p.chart.legend);

  ChartShape sc = new_chart(ChartKind{ScatterChart{}});
  // A single series from the start means a title without text and, as scatter is not pie-like, no
  // legend. Its three x values end the range at row 4.
  ASSERT_EQ(sc.chart.series.size(), 1u);
  EXPECT_EQ(sc.data.series[0].name, "Y-Values");
  EXPECT_FALSE(sc.chart.title->text);
  EXPECT_FALSE(sc.chart.legend);
  EXPECT_EQ(formula(sc.chart.series[0].values), "Sheet1!$B$2:$B$4");

  ChartShape l = new_chart(ChartKind{LineChart{BarGrouping::standard, true}});
  EXPECT_EQ(l.chart.series.size(), 3u);
  EXPECT_FALSE(l.chart.gap_width);
  EXPECT_FALSE(l.chart.overlap);
  EXPECT_EQ(l.chart.kind, (ChartKind{LineChart{BarGrouping::standard, true}}));
}

TEST(BuildChart, FollowsTheData) {
  ChartShape s = new_chart(ChartKind{BarChart{}});
  s.chart.series[1].kind = ChartKind{LineChart{}};
  s.chart.series[1].axis = AxisGroup::secondary;
  s.chart.series[0].name = TextSource{TextSourceLiteral{"Mine"}};
  s.chart.series[0].categories = DataRef{DataRefLiteral{}};
  s.workbook = 7;
  // Five series on a chart with two: three more like the last.
  s.chart.series.resize(2);
  // The literal name set above outlasts the replacement, while the workbook and the categories
  // given to series 0 are dropped. The new series copy the line kind and secondary axis of series
  // 1.
  replace_chart_data(s, data(5, 0));
  ASSERT_EQ(s.chart.series.size(), 5u);
  EXPECT_FALSE(s.workbook);
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(s.chart.series[i].kind, (ChartKind{LineChart{}}));
    EXPECT_EQ(s.chart.series[i].axis, AxisGroup::secondary);
    EXPECT_FALSE(s.chart.series[i].fill);
  }
  EXPECT_EQ(s.chart.series[0].name, (TextSource{TextSourceLiteral{"Mine"}}));
  EXPECT_FALSE(s.chart.series[0].categories);
  // No categories: single-cell references of row 2, no chart categories.
  EXPECT_EQ(formula(s.chart.series[0].values), "Sheet1!$B$2");
  EXPECT_FALSE(s.chart.categories);
  // Series 26 is column AA.
  replace_chart_data(s, data(26, 2));
  EXPECT_EQ(name_formula(s.chart.series[25]), "Sheet1!$AA$1");
  EXPECT_EQ(formula(s.chart.series[25].values), "Sheet1!$AA$2:$AA$3");
  // Two series on a chart with 26 drop the rest.
  replace_chart_data(s, data(2, 2));
  EXPECT_EQ(s.chart.series.size(), 2u);
}

TEST(BuildChart, DataPointsBeyondTheCategoriesGo) {
  ChartShape s = new_chart(ChartKind{BarChart{}});
  s.chart.series[0].data_points = {DataPoint{3}, DataPoint{0}, DataPoint{1}};
  // Having no categories still counts as one row, so index 0 stays while 3 and 1 go.
  replace_chart_data(s, data(1, 0));
  ASSERT_EQ(s.chart.series[0].data_points.size(), 1u);
  EXPECT_EQ(s.chart.series[0].data_points[0].idx, 0u);
  s.chart.series[0].data_points = {DataPoint{2}, DataPoint{1}, DataPoint{0}};
  // Two categories keep the indexes below 2, in their old order: 1, then 0.
  replace_chart_data(s, data(1, 2));
  ASSERT_EQ(s.chart.series[0].data_points.size(), 2u);
  EXPECT_EQ(s.chart.series[0].data_points[0].idx, 1u);
}

TEST(BuildChart, UnsupportedKeepsItsSeries) {
  ChartShape s = new_chart(ChartKind{BarChart{}});
  s.chart.kind = ChartKind{UnsupportedChart{"bar3DChart", "<c:bar3DChart/>"}};
  const std::vector<Series> before = s.chart.series;
  ChartData d = data(5, 6);
  replace_chart_data(s, d);
  // The chart keeps its three series although the grid now has five. The grid is padded all the
  // same, since that happens before the kind is looked at.
  EXPECT_EQ(s.chart.series, before);
  for (const auto& sd : s.data.series) EXPECT_EQ(sd.values.size(), 6u);
}

}  // namespace
}  // namespace dravo
