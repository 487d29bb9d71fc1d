#include "ooxml/chart/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ooxml/chart/cache.hpp"

namespace dravo::ooxml {
namespace {

TEST(ChartNumberText, IntegersBelowTenToTheFifteenAndShortestDigitsOtherwise) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {3.0, "3"},
      {-0.0, "0"},
      {-42.0, "-42"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1000000000000000"},
      {-1e15, "-1000000000000000"},
      {1.5e-7, "0.00000015"},
      {123456.789, "123456.789"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(chart_number_text(c.v), c.text) << c.v;
}

TEST(ChartNumberText, HugeAndSpecialValuesNeverOverflowTheBuffer) {
  std::string big = chart_number_text(std::numeric_limits<double>::max());
  EXPECT_EQ(big.size(), 309u);
  EXPECT_EQ(big.substr(0, 5), "17976");
  EXPECT_EQ(chart_number_text(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(chart_number_text(std::nan("")), "nan");
  // The smallest subnormal keeps every digit after the point.
  std::string tiny = chart_number_text(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny.substr(0, 2), "0.");
  EXPECT_EQ(tiny.back(), '5');
}

TEST(ChartCacheLookup, ExactFormulaTextOnlyAndACopy) {
  ChartCacheLookup l;
  l.cache["Sheet1!$B$1"] = CachedSeriesData{{CachePoint{ChartValue{std::string("Sales")}, "Sales"}}, "0.0"};
  auto hit = l.lookup("Sheet1!$B$1");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->cells.size(), 1u);
  EXPECT_EQ(hit->format_code, "0.0");
  EXPECT_FALSE(l.lookup("sheet1!$b$1"));
  EXPECT_FALSE(l.lookup(""));
}

}  // namespace
}  // namespace dravo::ooxml
