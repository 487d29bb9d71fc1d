#include "pptx/chart/chart_cache.hpp"

#include <gtest/gtest.h>

namespace dravo::pptx {
namespace {

using ooxml::CachePoint;

Series series(std::optional<TextSource> name, DataRef values, std::optional<DataRef> categories = std::nullopt) {
  Series s;
  s.name = std::move(name);
  s.values = std::move(values);
  s.categories = std::move(categories);
  return s;
}

DataRef ref(std::string f) { return DataRef{DataRefRef{std::move(f), std::nullopt}}; }

ChartShape shape(std::vector<Series> s, std::vector<ChartSeriesData> rows, std::vector<std::string> categories,
                 std::optional<DataRef> chart_categories = std::nullopt) {
  ChartShape c;
  c.chart.series = std::move(s);
  c.chart.categories = std::move(chart_categories);
  c.data.series = std::move(rows);
  c.data.categories = std::move(categories);
  return c;
}

TEST(ChartDataCache, NamesValuesAndCategoriesFromTheGrid) {
  auto c = shape({series(TextSource{TextSourceRef{"Sheet1!$B$1", "old"}}, ref("Sheet1!$B$2:$B$4"), ref("Sheet1!$A$2:$A$4")),
                  series(TextSource{TextSourceLiteral{"lit"}}, ref("Sheet1!$C$2:$C$4"))},
                 {{"Sales", {1.0, std::nullopt, 2.5}, "0.0"}, {"Costs", {}, std::nullopt}}, {"2020", " 7 ", "Q1"},
                 ref("Sheet1!$A$2:$A$4"));
  auto cache = build_chart_data_cache(c);
  EXPECT_EQ(cache.size(), 4u);
  auto name = ooxml::chart_data_cache_lookup(cache, "Sheet1!$B$1");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->cells, (std::vector<CachePoint>{{ChartValue{std::string("Sales")}, "Sales"}}));
  EXPECT_FALSE(name->format_code);
  auto values = ooxml::chart_data_cache_lookup(cache, "Sheet1!$B$2:$B$4");
  ASSERT_TRUE(values);
  EXPECT_EQ(values->cells, (std::vector<CachePoint>{{ChartValue{1.0}, "1"},
                                                    {ChartValue{std::monostate{}}, ""},
                                                    {ChartValue{2.5}, "2.5"}}));
  EXPECT_EQ(values->format_code, "0.0");
  auto cats = ooxml::chart_data_cache_lookup(cache, "Sheet1!$A$2:$A$4");
  ASSERT_TRUE(cats);
  EXPECT_EQ(cats->cells, (std::vector<CachePoint>{{ChartValue{2020.0}, "2020"},
                                                  {ChartValue{7.0}, " 7 "},
                                                  {ChartValue{std::string("Q1")}, "Q1"}}));
  // The second series has no values but an empty row, and takes the chart's categories.
  auto second = ooxml::chart_data_cache_lookup(cache, "Sheet1!$C$2:$C$4");
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->cells.empty());
  EXPECT_FALSE(ooxml::chart_data_cache_lookup(cache, "sheet1!$b$1"));
  EXPECT_FALSE(ooxml::chart_data_cache_lookup(cache, "old"));
}

TEST(ChartDataCache, AnEmptyCategoryIsABlankCell) {
  // A category cache missing a point reads as an empty category; it goes back
  // as a blank, which the cache writer skips, not as a text with an empty value.
  auto c = shape({series(std::nullopt, ref("V"), ref("C"))}, {{"s", {1.0, 2.0, 3.0}, std::nullopt}}, {"Foo", "", " "});
  auto cats = ooxml::chart_data_cache_lookup(build_chart_data_cache(c), "C");
  ASSERT_TRUE(cats);
  EXPECT_EQ(cats->cells, (std::vector<CachePoint>{{ChartValue{std::string("Foo")}, "Foo"},
                                                  {ChartValue{std::monostate{}}, ""},
                                                  {ChartValue{std::string(" ")}, " "}}));
}

TEST(ChartDataCache, TheFirstEntryOfAFormulaIsKept) {
  // Series 1 names itself with series 0's values formula; inside one series
  // the name comes before the values.
  auto c = shape({series(TextSource{TextSourceRef{"F", {}}}, ref("F")), series(TextSource{TextSourceRef{"G", {}}}, ref("F"))},
                 {{"first", {5.0}, std::nullopt}, {"second", {6.0}, std::nullopt}}, {});
  auto cache = build_chart_data_cache(c);
  EXPECT_EQ(cache.at("F").cells, (std::vector<CachePoint>{{ChartValue{std::string("first")}, "first"}}));
  EXPECT_EQ(cache.at("G").cells, (std::vector<CachePoint>{{ChartValue{std::string("second")}, "second"}}));
}

TEST(ChartDataCache, OnlySeriesWithAGridRowAndOnlyReferences) {
  auto literal = DataRef{DataRefLiteral{{ChartValue{1.0}}}};
  EXPECT_TRUE(build_chart_data_cache(shape({series(std::nullopt, ref("V1"), ref("C1"))}, {}, {"a"})).empty());
  auto c = shape({series(std::nullopt, ref("V1"), literal), series(TextSource{TextSourceRef{"N2", {}}}, ref("V2"), ref("C2"))},
                 {{"only", {1.0}, std::nullopt}}, {"a"}, ref("C0"));
  auto cache = build_chart_data_cache(c);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.contains("V1"));
  auto lookup = build_chart_cache_lookup(c);
  EXPECT_TRUE(lookup.lookup("V1"));
  EXPECT_FALSE(lookup.lookup("C0"));
}

}  // namespace
}  // namespace dravo::pptx
