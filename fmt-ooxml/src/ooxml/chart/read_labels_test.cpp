// Markers, data labels, trendlines and error bars, with the names they
// report as dropped.
#include "ooxml/chart/read_labels.hpp"

#include <gtest/gtest.h>

#include "ooxml/chart/chart_test_support.hpp"

namespace dravo::ooxml {
namespace {

using chart_test::el;

std::vector<std::string> dropped(const ChartReadContext& ctx) { return {ctx.dropped.begin(), ctx.dropped.end()}; }

TEST(ChartLabels, Markers) {
  struct Case {
    std::string_view inner;
    MarkerSymbol symbol;
    std::optional<std::uint8_t> size;
  } cases[] = {
      {"<c:symbol val=\"diamond\"/><c:size val=\"100\"/>", MarkerSymbol::diamond, 72},
      {"<c:symbol val=\"x\"/><c:size val=\"3.9\"/>", MarkerSymbol::x, 3},
      {"<c:size val=\"1\"/>", MarkerSymbol::auto_, 2},
      {"<c:symbol val=\"picture\"/><c:size val=\"NaN\"/>", MarkerSymbol::auto_, std::nullopt},
      {"<c:symbol/><c:size val=\"1e999\"/>", MarkerSymbol::auto_, std::nullopt},
      {"<c:symbol val=\"none\"/>", MarkerSymbol::none, std::nullopt},
  };
  for (const auto& c : cases) {
    Marker m = read_marker(el("<c:marker>" + std::string(c.inner) + "</c:marker>"));
    EXPECT_EQ(m.symbol, c.symbol) << c.inner;
    EXPECT_EQ(m.size, c.size) << c.inner;
  }
  Marker filled = read_marker(el("<c:marker><c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr></c:marker>"));
  EXPECT_EQ(filled.fill, ChartFill{ChartFillNone{}});
  EXPECT_EQ(filled.line, (LineFormat{true, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(ChartLabels, DataLabels) {
  ChartReadContext ctx;
  DataLabels d = read_data_labels(
      el("<c:dLbls><c:numFmt formatCode=\"0%\" sourceLinked=\"0\"/><c:spPr/><c:dLblPos val=\"outEnd\"/>"
         "<c:showLegendKey val=\"0\"/><c:showVal/><c:showCatName val=\"0\"/><c:showSerName val=\"1\"/>"
         "<c:showPercent val=\"x\"/><c:showBubbleSize val=\"0\"/><c:showLeaderLines val=\"1\"/>"
         "<c:extLst><c:ext uri=\"{CE6537A1-D6FC-4f65-9D91-7224C49458BB}\"><c15:showDataLabelsRange val=\"1\"/></c:ext>"
         "</c:extLst><c:bogus/></c:dLbls>"),
      ctx);
  EXPECT_TRUE(d.show_value);
  EXPECT_TRUE(d.show_percent);
  EXPECT_FALSE(d.show_category);
  EXPECT_TRUE(d.show_series);
  EXPECT_FALSE(d.show_legend_key);
  EXPECT_TRUE(d.leader_lines);
  EXPECT_TRUE(d.show_range);
  EXPECT_EQ(d.position, LabelPosition::outsideEnd);
  EXPECT_EQ(d.number_format, "0%");
  EXPECT_EQ(dropped(ctx), std::vector<std::string>{"bogus"});

  // A true delete clears the flags and formats but keeps the point labels.
  ChartReadContext ctx2;
  DataLabels del = read_data_labels(
      el("<c:dLbls><c:dLbl><c:idx val=\"1\"/><c:showVal val=\"1\"/></c:dLbl><c:dLbl><c:idx val=\"+2\"/>"
         "<c:tx><c:rich><a:p/></c:rich></c:tx><c:dLblPos val=\"ctr\"/></c:dLbl><c:dLbl><c:showVal/></c:dLbl>"
         "<c:delete val=\"1\"/><c:showVal val=\"1\"/><c:dLblPos val=\"t\"/></c:dLbls>"),
      ctx2);
  EXPECT_FALSE(del.show_value);
  EXPECT_EQ(del.position, std::nullopt);
  ASSERT_EQ(del.points.size(), 2u);
  EXPECT_EQ(del.points[0].idx, 1u);
  EXPECT_TRUE(del.points[0].show_value);
  EXPECT_EQ(del.points[1].idx, 2u);
  EXPECT_EQ(del.points[1].position, LabelPosition::center);
  EXPECT_EQ(dropped(ctx2), std::vector<std::string>{"custom data label text"});

  ChartReadContext ctx3;
  EXPECT_TRUE(read_data_labels(el("<c:dLbls><c:delete val=\"0\"/><c:showVal/></c:dLbls>"), ctx3).show_value);
  EXPECT_TRUE(read_data_labels(el("<c:dLbls><c:delete/><c:showVal/></c:dLbls>"), ctx3).points.empty());
  EXPECT_FALSE(read_data_labels(el("<c:dLbls><c:delete/><c:showVal/></c:dLbls>"), ctx3).show_value);
  EXPECT_EQ(read_data_labels(el("<c:dLbls/>"), ctx3), DataLabels{});
}

TEST(ChartLabels, PointLabel) {
  ChartReadContext ctx;
  auto p = read_point_label(
      el("<c:dLbl><c:idx val=\"3\"/><c:delete/><c:layout><c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/>"
         "<c:x val=\"0.1\"/><c:y val=\"0.2\"/></c:manualLayout></c:layout><c:numFmt formatCode=\"0.0\"/>"
         "<c:txPr><a:bodyPr/><a:p><a:pPr><a:defRPr b=\"1\"/></a:pPr></a:p></c:txPr></c:dLbl>"),
      ctx);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->delete_label);
  EXPECT_EQ(p->layout, (ManualLayout{0.1, 0.2, std::nullopt, std::nullopt}));
  EXPECT_EQ(p->number_format, "0.0");
  EXPECT_EQ(p->text_format->bold, true);
  EXPECT_EQ(read_point_label(el("<c:dLbl><c:idx val=\"4294967296\"/></c:dLbl>"), ctx), std::nullopt);
  EXPECT_EQ(read_point_label(el("<c:dLbl><c:idx/></c:dLbl>"), ctx), std::nullopt);
  EXPECT_TRUE(ctx.dropped.empty());
}

TEST(ChartLabels, Trendlines) {
  struct Case {
    std::string_view inner;
    std::optional<TrendlineKind> kind;
  } cases[] = {
      {"<c:trendlineType val=\"exp\"/>", TrendlineKind{TrendExponential{}}},
      {"<c:trendlineType val=\"poly\"/><c:order val=\"9\"/>", TrendlineKind{TrendPolynomial{6}}},
      {"<c:trendlineType val=\"poly\"/><c:order val=\"1\"/>", TrendlineKind{TrendPolynomial{2}}},
      {"<c:trendlineType val=\"poly\"/><c:order val=\"3.7\"/>", TrendlineKind{TrendPolynomial{3}}},
      {"<c:trendlineType val=\"poly\"/><c:order val=\"NaN\"/>", TrendlineKind{TrendPolynomial{2}}},
      {"<c:trendlineType val=\"movingAvg\"/>", TrendlineKind{TrendMovingAverage{2}}},
      {"<c:trendlineType val=\"movingAvg\"/><c:period val=\"1000\"/>", TrendlineKind{TrendMovingAverage{255}}},
      {"<c:trendlineType val=\"movingAvg\"/><c:period val=\"INF\"/>", TrendlineKind{TrendMovingAverage{2}}},
      {"<c:trendlineType val=\"Linear\"/>", std::nullopt},
      {"<c:trendlineType/>", std::nullopt},
      {"<c:name>t</c:name>", std::nullopt},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    auto t = read_trendline(el("<c:trendline>" + std::string(c.inner) + "</c:trendline>"), ctx);
    EXPECT_EQ(t ? std::optional(t->kind) : std::nullopt, c.kind) << c.inner;
  }
  ChartReadContext ctx;
  auto t = read_trendline(
      el("<c:trendline><c:name> Trend </c:name><c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"
         "<a:ln w=\"100\"/></c:spPr><c:trendlineType val=\"linear\"/><c:forward val=\"1\"/><c:dispEq/>"
         "<c:dispRSqr val=\"0\"/><c:trendlineLbl/></c:trendline>"),
      ctx);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, " Trend ");
  EXPECT_TRUE(t->display_equation);
  EXPECT_FALSE(t->display_r_squared);
  EXPECT_EQ(t->line, (LineFormat{false, std::nullopt, 100, std::nullopt}));
  EXPECT_EQ(dropped(ctx), (std::vector<std::string>{"forward", "trendlineLbl"}));
}

TEST(ChartLabels, ErrorBars) {
  struct Case {
    std::string_view inner;
    std::optional<ErrorAmount> amount;
  } cases[] = {
      {"<c:errValType val=\"percentage\"/><c:val val=\"5\"/>", ErrorAmount{ErrorPercentage{5}}},
      {"<c:errValType val=\"percentage\"/>", ErrorAmount{ErrorPercentage{1}}},
      {"<c:errValType val=\"fixedVal\"/><c:val val=\"NaN\"/>", ErrorAmount{ErrorFixed{1}}},
      {"<c:errValType val=\"stdDev\"/><c:val val=\"1e999\"/>", ErrorAmount{ErrorStdDev{1}}},
      {"<c:errValType val=\"stdDev\"/><c:val val=\" +2.5 \"/>", ErrorAmount{ErrorStdDev{2.5}}},
      {"<c:errValType val=\"stdErr\"/><c:val val=\"3\"/>", ErrorAmount{ErrorStdErr{}}},
      {"<c:errValType val=\"cust\"/><c:plus><c:numLit><c:ptCount val=\"1\"/></c:numLit></c:plus>",
       ErrorAmount{ErrorCustom{DataRef{DataRefLiteral{{ChartValue{std::monostate{}}}}}, std::nullopt}}},
      {"<c:errValType val=\"fixed\"/>", std::nullopt},
      {"<c:val val=\"1\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    auto e = read_error_bars(el("<c:errBars>" + std::string(c.inner) + "</c:errBars>"), ctx);
    EXPECT_EQ(e ? std::optional(e->amount) : std::nullopt, c.amount) << c.inner;
  }
  ChartReadContext ctx;
  auto e = read_error_bars(el("<c:errBars><c:errDir val=\"X\"/><c:errBarType val=\"plus\"/><c:noEndCap/>"
                              "<c:errValType val=\"stdErr\"/><c:unknown/></c:errBars>"),
                           ctx);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->direction, ErrorBarDirection::y);
  EXPECT_EQ(e->bar_type, ErrorBarType::plus);
  EXPECT_TRUE(e->no_end_cap);
  EXPECT_TRUE(ctx.dropped.empty());
  EXPECT_EQ(read_error_bars(el("<c:errBars><c:errDir val=\"x\"/><c:errValType val=\"stdErr\"/></c:errBars>"), ctx)
                ->direction,
            ErrorBarDirection::x);
}

}  // namespace
}  // namespace dravo::ooxml
