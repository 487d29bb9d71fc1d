// The collectors: series order, cache points, paragraph texts, gradient
// stops, layout modes and groupings as chart parts write them.
#include "ooxml/chart/collect.hpp"

#include <gtest/gtest.h>

#include "ooxml/chart/chart_test_support.hpp"

namespace dravo::ooxml {
namespace {

using chart_test::el;

// Each snippet is placed inside a series, and the empty one stands for a series without c:order. A
// leading plus is accepted; a sign, a fraction, a space or a value past 32 bits falls back to the
// last position.
TEST(ChartCollect, SeriesOrder) {
  struct Case {
    std::string_view order;
    std::uint32_t want;
  } cases[] = {
      {"<c:order val=\"+3\"/>", 3},         {"<c:order val=\"-1\"/>", kSeriesOrderLast},
      {"<c:order val=\"3.0\"/>", kSeriesOrderLast}, {"<c:order val=\"\"/>", kSeriesOrderLast},
      {"<c:order val=\"+\"/>", kSeriesOrderLast},   {"<c:order val=\"4294967296\"/>", kSeriesOrderLast},
      {"<c:order val=\"4294967294\"/>", 4294967294u}, {"<c:order val=\" 2\"/>", kSeriesOrderLast},
      {"<c:order/>", kSeriesOrderLast},     {"", kSeriesOrderLast},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chart_series_order(el("<c:ser>" + std::string(c.order) + "</c:ser>")), c.want) << c.order;
}

// Five points go in and three come out: idx -1 and the missing idx are dropped, while both points
// with idx 2 stay, in document order.
TEST(ChartCollect, IdxEntries) {
  auto entries = chart_collect_idx_entries(el(
      "<c:strCache><c:ptCount val=\"9\"/><c:pt idx=\"+7\"><c:v>x</c:v></c:pt><c:pt idx=\"-1\"><c:v>y</c:v></c:pt>"
      "<c:pt idx=\"2\"/><c:pt><c:v>z</c:v></c:pt><c:pt idx=\"2\"><c:v> w </c:v></c:pt></c:strCache>"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].idx, 7u);
  EXPECT_EQ(entries[0].text, "x");
  EXPECT_EQ(entries[1].idx, 2u);
  // The point without c:v is kept with empty text.
  EXPECT_EQ(entries[1].text, "");
  EXPECT_EQ(entries[2].idx, 2u);
  // Spaces around the value are part of the text and are not trimmed.
  EXPECT_EQ(entries[2].text, " w ");
}

// The first paragraph mixes a run, a break and a field; its end properties add nothing. The second
// has only properties, yet still gives an empty entry, so the paragraph count is kept.
TEST(ChartCollect, ParagraphTexts) {
  auto texts = xml_paragraph_texts(
      el("<c:rich><a:bodyPr/><a:p><a:r><a:t>A</a:t></a:r><a:br/><a:fld><a:t>B</a:t></a:fld><a:endParaRPr/></a:p>"
         "<a:p><a:pPr/></a:p><a:p><a:r><a:rPr/><a:t>C</a:t><a:t>D</a:t></a:r></a:p></c:rich>"));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "A\nB");
  EXPECT_EQ(texts[1], "");
  // The second a:t of the same run is ignored.
  EXPECT_EQ(texts[2], "C");
  EXPECT_TRUE(xml_paragraph_texts(el("<c:rich/>")).empty());
}

// Four stops go in; the one whose scrgbClr has no components gives no colour and is left out, so
// later indexes shift down by one.
TEST(ChartCollect, GradientStops) {
  auto stops = chart_gradient_stops(
      el("<a:gsLst><a:gs pos=\"50000\"><a:srgbClr val=\"FF0000\"/></a:gs><a:gs pos=\"0\"><a:scrgbClr/></a:gs>"
         "<a:gs pos=\"x\"><a:schemeClr val=\"accent2\"/></a:gs><a:gs pos=\"150000\"><a:prstClr val=\"blue\"/></a:gs>"
         "</a:gsLst>"));
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_EQ(stops[0].pos, 0.5);
  EXPECT_EQ(stops[0].color, Color{(Rgb{0xFF, 0, 0})});
  // The unreadable position "x" becomes 0 and the stop stays.
  EXPECT_EQ(stops[1].pos, 0.0);
  EXPECT_EQ(stops[1].color, Color{(ColorTheme{ThemeColorSlot::accent2, 0})});
  // 150000 gives 1.5, as positions are not clamped to 1.
  EXPECT_EQ(stops[2].pos, 1.5);
}

TEST(ChartCollect, LayoutModesAndGrouping) {
  EXPECT_TRUE(layout_w_mode_is_edge(el("<c:manualLayout/>")));
  EXPECT_TRUE(layout_w_mode_is_edge(el("<c:manualLayout><c:wMode/></c:manualLayout>")));
  EXPECT_FALSE(layout_w_mode_is_edge(el("<c:manualLayout><c:wMode val=\"factor\"/></c:manualLayout>")));
  // Mode names are case-sensitive, so "Edge" is not "edge".
  EXPECT_FALSE(layout_h_mode_is_edge(el("<c:manualLayout><c:hMode val=\"Edge\"/></c:manualLayout>")));
  // A wMode must not affect the height, which has no hMode here and so counts as edge.
  EXPECT_TRUE(layout_h_mode_is_edge(el("<c:manualLayout><c:wMode val=\"factor\"/></c:manualLayout>")));

  EXPECT_EQ(read_grouping(el("<c:barChart><c:grouping val=\"percentStacked\"/></c:barChart>"), BarGrouping::clustered),
            BarGrouping::percentStacked);
  // "Stacked" misses the exact name "stacked", so the fallback comes back; a grouping without val
  // does the same below.
  EXPECT_EQ(read_grouping(el("<c:barChart><c:grouping val=\"Stacked\"/></c:barChart>"), BarGrouping::clustered),
            BarGrouping::clustered);
  EXPECT_EQ(read_grouping(el("<c:barChart><c:grouping/></c:barChart>"), BarGrouping::standard),
            BarGrouping::standard);
}

TEST(ChartCollect, GroupsAxesAndAxisIds) {
  // The tree needs a name of its own, because the groups collected below point into it.
  XmlElement p = el(
      "<c:plotArea><c:layout/><c:barChart><c:axId val=\"1\"/><c:axId/><c:axId val=\"2\"/></c:barChart>"
      "<c:bar3DChart/><c:catAx/><c:valAx/><c:dateAx/><c:serAx/><c:spPr/></c:plotArea>");
  auto groups = chart_collect_groups(p);
  // The layout, axes and shape properties are not groups, which leaves the bar and 3-D bar charts.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1]->name, "bar3DChart");
  EXPECT_EQ(chart_collect_axes(p).size(), 4u);
  auto ids = chart_collect_ax_ids(*groups[0]);
  // The axId without val is skipped, so "2" moves to index 1.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], "2");
}

TEST(ChartCollect, CachedTexts) {
  // The single space is not empty and must survive between the two names.
  const std::vector<std::string> cells = {"", "Q1", " ", "", "Sales"};
  EXPECT_EQ(chart_cached_texts(cells), (std::vector<std::string>{"Q1", " ", "Sales"}));
  EXPECT_TRUE(chart_cached_texts({}).empty());
}

}  // namespace
}  // namespace dravo::ooxml
