// The chart name tables: every model value reads from the text it is
// written as, and the texts that read differently (folded groupings,
// defaults for unknown texts, case) read as the tables say.
#include "ooxml/chart/vocabulary.hpp"

#include <gtest/gtest.h>

#include "ooxml/chart/chart_test_support.hpp"

namespace dravo::ooxml {
namespace {

using chart_test::el;

template <class E, std::size_t N>
void expect_round_trip(const std::array<ChartName<E>, N>& table) {
  for (const auto& e : table) {
    EXPECT_EQ(chart_value_of(table, e.xml), e.value) << e.xml;
    EXPECT_EQ(chart_name_of(table, e.value), e.xml);
  }
}

TEST(ChartVocabulary, EveryTableReadsBackWhatItWrites) {
  expect_round_trip(kBarDirectionXml);
  expect_round_trip(kGroupingXml);
  expect_round_trip(kScatterStyleXml);
  expect_round_trip(kLegendPositionXml);
  expect_round_trip(kDisplayBlanksAsXml);
  expect_round_trip(kLabelPositionXml);
  expect_round_trip(kTickLabelPositionXml);
  expect_round_trip(kTrendlineTypeXml);
  expect_round_trip(kErrorBarDirectionXml);
  expect_round_trip(kErrorBarTypeXml);
  expect_round_trip(kErrorValueTypeXml);
  for (std::size_t i = 0; i < kMarkerSymbolNames.size(); ++i) {
    auto s = static_cast<MarkerSymbol>(i);
    EXPECT_EQ(marker_symbol_from_name(marker_symbol_name(s)), s);
  }
  for (std::size_t i = 0; i < kChartLineDashNames.size(); ++i) {
    auto d = static_cast<ChartLineDash>(i);
    EXPECT_EQ(chart_dash_name(d), kChartLineDashNames[i]);  // the model names are the XML texts
    EXPECT_EQ(chart_dash_from_name(chart_dash_name(d)), d);
  }
}

TEST(ChartVocabulary, ChartGroupsSixSupportedTenKept) {
  int supported = 0;
  for (const auto& g : kChartGroupNames) {
    EXPECT_EQ(chart_group_kind(g.local), g.kind);
    if (g.kind != ChartGroupKind::other) {
      ++supported;
      EXPECT_EQ(g.written, "c:" + std::string(g.local));
    }
  }
  EXPECT_EQ(supported, 6);
  EXPECT_EQ(chart_group_kind("BarChart"), std::nullopt);
  EXPECT_EQ(chart_group_kind("catAx"), std::nullopt);
}

TEST(ChartVocabulary, ReadingDefaultsAndFolds) {
  using O = std::optional<std::string_view>;
  EXPECT_EQ(bar_direction_from_name(O("col")), BarDirection::column);
  EXPECT_EQ(bar_direction_from_name(O("Bar")), BarDirection::column);
  EXPECT_EQ(bar_direction_from_name(O()), BarDirection::column);
  EXPECT_EQ(bar_direction_from_name(O("bar")), BarDirection::bar);

  EXPECT_EQ(fold_bar_grouping(BarGrouping::standard), BarGrouping::clustered);
  EXPECT_EQ(fold_line_grouping(BarGrouping::clustered), BarGrouping::standard);
  EXPECT_EQ(bar_grouping_name(BarGrouping::standard), "clustered");
  EXPECT_EQ(line_grouping_name(BarGrouping::clustered), "standard");
  EXPECT_EQ(bar_grouping_name(BarGrouping::percentStacked), "percentStacked");

  EXPECT_EQ(scatter_style_from_name(O("none")), ScatterStyle::lineMarker);
  EXPECT_EQ(scatter_style_from_name(O()), ScatterStyle::lineMarker);
  EXPECT_EQ(scatter_style_from_name(O("smooth")), ScatterStyle::smooth);
  EXPECT_EQ(scatter_style_name(ScatterStyle::marker), "lineMarker");
  EXPECT_EQ(scatter_style_name(ScatterStyle::line), "lineMarker");
  EXPECT_EQ(scatter_style_name(ScatterStyle::smooth), "smoothMarker");

  EXPECT_EQ(legend_position_from_name(O("tr")), LegendPosition::topRight);
  EXPECT_EQ(legend_position_from_name(O("x")), LegendPosition::right);
  EXPECT_EQ(legend_position_from_name(O("T")), LegendPosition::right);
  EXPECT_EQ(legend_position_from_name(O()), LegendPosition::right);

  EXPECT_EQ(display_blanks_from_name(O("zero")), DisplayBlanksAs::zero);
  EXPECT_EQ(display_blanks_from_name(O("Span")), DisplayBlanksAs::gap);

  EXPECT_EQ(label_position_from_name("ctr"), LabelPosition::center);
  EXPECT_EQ(label_position_from_name("outEnd"), LabelPosition::outsideEnd);
  EXPECT_EQ(label_position_from_name("center"), std::nullopt);

  EXPECT_EQ(tick_label_position_from_name(O("NextTo")), TickLabelPosition::nextTo);
  EXPECT_EQ(tick_label_position_from_name(O("low")), TickLabelPosition::low);
  EXPECT_EQ(tick_label_position_from_name(O()), TickLabelPosition::nextTo);

  EXPECT_EQ(crosses_from_name(O("max")), Crosses{CrossesMax{}});
  EXPECT_EQ(crosses_from_name(O("autoZero")), Crosses{CrossesAutoZero{}});
  EXPECT_EQ(crosses_from_name(O("Min")), Crosses{CrossesAutoZero{}});
  EXPECT_EQ(crosses_name(Crosses{CrossesAt{3}}), "");

  EXPECT_EQ(chart_dash_from_name("sysDashDotDot"), ChartLineDash::sysDashDotDot);
  EXPECT_EQ(chart_dash_from_name("longDash"), std::nullopt);
  EXPECT_EQ(marker_symbol_from_name("picture"), std::nullopt);

  EXPECT_EQ(trendline_type_name(TrendlineKind{TrendExponential{}}), "exp");
  EXPECT_EQ(trendline_type_name(TrendlineKind{TrendMovingAverage{3}}), "movingAvg");

  EXPECT_EQ(error_direction_from_name(O("X")), ErrorBarDirection::y);
  EXPECT_EQ(error_direction_from_name(O("x")), ErrorBarDirection::x);
  EXPECT_EQ(error_bar_type_from_name(O("both")), ErrorBarType::both);
  EXPECT_EQ(error_bar_type_from_name(O()), ErrorBarType::both);
  EXPECT_EQ(error_bar_type_from_name(O("minus")), ErrorBarType::minus);
  EXPECT_EQ(error_value_type_name(ErrorAmount{ErrorCustom{}}), "cust");

  EXPECT_TRUE(orientation_reversed(O("maxMin")));
  EXPECT_FALSE(orientation_reversed(O("MaxMin")));
  EXPECT_TRUE(axis_position_vertical(O("r")));
  EXPECT_FALSE(axis_position_vertical(O("b")));
}

TEST(ChartVocabulary, PresetColoursAndSchemeNames) {
  EXPECT_EQ(chart_preset_color("green"), (Rgb{0x00, 0x80, 0x00}));
  EXPECT_EQ(chart_preset_color("grey"), (Rgb{0x80, 0x80, 0x80}));
  EXPECT_EQ(chart_preset_color("orange"), (Rgb{0, 0, 0}));
  EXPECT_EQ(chart_preset_color("Red"), (Rgb{0, 0, 0}));
  EXPECT_EQ(kChartSchemeColorXml[0], "tx1");
  EXPECT_EQ(kChartSchemeColorXml[3], "bg2");
  EXPECT_EQ(kChartSchemeColorXml[11], "folHlink");
}

TEST(ChartVocabulary, ChartBooleanRule) {
  struct Case {
    std::string_view xml;
    bool want;
  } cases[] = {
      {"<c:delete/>", true},           {"<c:delete val=\"1\"/>", true},   {"<c:delete val=\"0\"/>", false},
      {"<c:delete val=\" off \"/>", false}, {"<c:delete val=\"yes\"/>", true}, {"<c:delete val=\"\"/>", true},
      {"<c:delete val=\"TRUE\"/>", true}, {"<c:delete val=\"false\"/>", false},
  };
  for (const auto& c : cases) {
    XmlElement e = el(c.xml);
    EXPECT_EQ(chart_bool(&e), c.want) << c.xml;
  }
  EXPECT_FALSE(chart_bool(nullptr));
}

}  // namespace
}  // namespace dravo::ooxml
