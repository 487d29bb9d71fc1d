// Reading whole chart parts: failures, kept charts, chart-level settings and
// their limits, groups, axis pairing, series post-processing and the notes.
#include "ooxml/chart/read_chart.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/chart_test_support.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/chart/read_series.hpp"

namespace dravo::ooxml {
namespace {

using namespace chart_test;

const std::string kAx12 = "<c:axId val=\"1\"/><c:axId val=\"2\"/>";
const std::string kAxes12 = "<c:catAx><c:axId val=\"1\"/></c:catAx><c:valAx><c:axId val=\"2\"/></c:valAx>";

TEST(ReadChart, Failures) {
  auto no_chart = read_chart(std::string(kSpaceOpen) + plot("") + "</c:chartSpace>", "/ppt/charts/chart7.xml");
  ASSERT_FALSE(no_chart);
  EXPECT_EQ(no_chart.error(), malformed("/ppt/charts/chart7.xml", "chartSpace without chart"));
  EXPECT_EQ(package_error_message(no_chart.error()), "malformed /ppt/charts/chart7.xml: chartSpace without chart");

  auto bad = read_chart(std::string_view("<c:chartSpace><c:chart></c:chartSpace>"), "/ppt/charts/chart1.xml");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, PackageError::Kind::Xml);
  EXPECT_FALSE(read_chart(std::string_view(""), "/c.xml"));
}

TEST(ReadChart, EmptyChartHasTheStartingValues) {
  ChartRead r = read_ok(part(""));
  Chart want;
  want.kind = BarChart{BarDirection::column, BarGrouping::clustered};
  EXPECT_EQ(r.chart, want);
  EXPECT_EQ(r.notes, std::vector<std::string>{"chart without a plot area or chart group"});
  EXPECT_EQ(r.external_data_id, std::nullopt);
  EXPECT_EQ(read_plot("<c:layout/>").notes, std::vector<std::string>{"chart without a plot area or chart group"});
}

TEST(ReadChart, UnsupportedChartKeepsItsText) {
  const std::string xml = part(plot("<c:barChart>" + ser() + kAx12 + "</c:barChart><c:bar3DChart>" + ser() +
                                    "</c:bar3DChart>" + kAxes12) +
                               "<c:legend/>");
  ChartRead r = read_ok(xml);
  EXPECT_EQ(r.chart.kind, ChartKind{(UnsupportedChart{"bar3DChart", xml})});
  EXPECT_EQ(r.notes, std::vector<std::string>{"bar3DChart chart is not supported; kept unchanged (read-only)"});
  EXPECT_EQ(r.external_data_id, std::nullopt);
  EXPECT_TRUE(r.chart.series.empty());
  EXPECT_FALSE(r.chart.legend);

  const std::string with_data =
      part(plot("<c:radarChart/>"), "<c:userShapes r:id=\"rId3\"/>") + "";
  std::string with_ext = with_data;
  with_ext.insert(with_ext.size() - std::string_view("</c:chartSpace>").size(),
                  "<c:externalData r:id=\"rId1\"><c:autoUpdate val=\"0\"/></c:externalData>");
  ChartRead e = read_ok(with_ext);
  const auto& kept = std::get<UnsupportedChart>(e.chart.kind);
  EXPECT_EQ(kept.kind, "radarChart");
  EXPECT_EQ(kept.xml, part(plot("<c:radarChart/>")));
  EXPECT_EQ(e.notes, (std::vector<std::string>{"radarChart chart is not supported; kept unchanged (read-only)",
                                               "chart user shapes / external data dropped"}));
  EXPECT_EQ(e.external_data_id, std::nullopt);
}

TEST(ReadChart, UnsupportedChartLosesItsRelationshipReferences) {
  const std::string xml = part(plot("<c:bubbleChart/><c:spPr><a:blipFill><a:blip r:embed=\"rId2\"/></a:blipFill>"
                                    "</c:spPr>"),
                               "<c:printSettings><c:legacyDrawingHF r:id=\"rId4\"/></c:printSettings>");
  ChartRead r = read_ok(xml);
  EXPECT_EQ(std::get<UnsupportedChart>(r.chart.kind).xml,
            part(plot("<c:bubbleChart/><c:spPr><a:blipFill></a:blipFill></c:spPr>"),
                 "<c:printSettings></c:printSettings>"));
  EXPECT_EQ(r.notes, (std::vector<std::string>{"bubbleChart chart is not supported; kept unchanged (read-only)",
                                               "chart pictures and links dropped"}));
}

TEST(ReadChart, ExternalDataAndUserShapes) {
  ChartRead r = read_ok(part(plot("<c:pieChart>" + ser() + "</c:pieChart>"),
                             "<c:userShapes r:id=\"rId2\"/><c:userShapes r:id=\"rId3\"/>") );
  EXPECT_EQ(r.notes, (std::vector<std::string>{"chart user shapes / external data dropped",
                                               "chart user shapes / external data dropped"}));
  std::string xml = part(plot("<c:pieChart>" + ser() + "</c:pieChart>"));
  xml.insert(xml.size() - 15, "<c:externalData r:id=\"rId7\"/><c:externalData r:id=\"rId8\"/>");
  ChartRead e = read_ok(xml);
  EXPECT_EQ(e.external_data_id, "rId7");
  EXPECT_TRUE(e.notes.empty());
  std::string no_id = part(plot("<c:pieChart>" + ser() + "</c:pieChart>"));
  no_id.insert(no_id.size() - 15, "<c:externalData/><c:externalData r:id=\"rId8\"/>");
  EXPECT_EQ(read_ok(no_id).external_data_id, std::nullopt);
}

TEST(ReadChart, Style) {
  const std::string ac102 =
      "<mc:AlternateContent><mc:Choice Requires=\"c14\"><c14:style val=\"102\"/></mc:Choice></mc:AlternateContent>";
  const std::string ac_fallback =
      "<mc:AlternateContent><mc:Choice Requires=\"c14\"><c14:style val=\"118\"/></mc:Choice><mc:Fallback>"
      "<c:style val=\"18\"/></mc:Fallback></mc:AlternateContent>";
  struct Case {
    std::string space;
    int want;
  } cases[] = {
      {"", 2},
      {"<c:style val=\"0\"/>", 2},
      {"<c:style val=\"49\"/>", 2},
      {"<c:style val=\"+7\"/>", 7},
      {"<c:style val=\" 7\"/>", 2},
      {"<c:style val=\"300\"/>", 2},
      {ac102, 2},
      {"<mc:AlternateContent><mc:Choice><c14:style val=\"105\"/></mc:Choice></mc:AlternateContent>", 5},
      {"<mc:AlternateContent><mc:Choice><c14:style val=\"40\"/></mc:Choice></mc:AlternateContent>", 40},
      {ac_fallback, 18},
      {"<c:style val=\"5\"/>" + ac_fallback, 5},
      {ac_fallback + "<c:style val=\"5\"/>", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(read_ok(part("", c.space)).chart.style, c.want) << c.space;
}

TEST(ReadChart, ChartSpaceSettings) {
  const std::string hidden_line = "<a:ln><a:noFill/></a:ln>";
  EXPECT_EQ(read_ok(part("", "<c:spPr><a:noFill/>" + hidden_line + "</c:spPr>")).chart.chart_area, std::nullopt);
  EXPECT_EQ(read_ok(part("", "<c:spPr><a:xfrm/></c:spPr>")).chart.chart_area, std::nullopt);
  auto area = read_ok(part("", "<c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>" + hidden_line +
                                   "</c:spPr>"))
                  .chart.chart_area;
  ASSERT_TRUE(area);
  EXPECT_EQ(area->fill, (AreaFill{AreaFillSolid{Color{Rgb{0xFF, 0, 0}}}}));
  EXPECT_EQ(area->line, (LineFormat{true, std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_TRUE(read_ok(part("", "<c:spPr><a:noFill/><a:ln w=\"9525\"><a:noFill/></a:ln></c:spPr>")).chart.chart_area);

  EXPECT_FALSE(read_ok(part("", "<c:roundedCorners/>")).chart.rounded_corners);
  EXPECT_FALSE(read_ok(part("", "<c:roundedCorners val=\"yes\"/>")).chart.rounded_corners);
  EXPECT_TRUE(read_ok(part("", "<c:roundedCorners val=\"1\"/>")).chart.rounded_corners);
  EXPECT_EQ(read_ok(part("", "<c:txPr><a:bodyPr/><a:p><a:pPr><a:defRPr sz=\"1800\"/></a:pPr></a:p></c:txPr>"))
                .chart.text_format->size,
            18);

  EXPECT_TRUE(read_ok(part("<c:plotVisOnly/>")).chart.plot_visible_only);
  EXPECT_FALSE(read_ok(part("<c:plotVisOnly val=\"0\"/>")).chart.plot_visible_only);
  EXPECT_EQ(read_ok(part("")).chart.display_blanks_as, DisplayBlanksAs::gap);
  EXPECT_EQ(read_ok(part("<c:dispBlanksAs val=\"span\"/>")).chart.display_blanks_as, DisplayBlanksAs::span);
  EXPECT_EQ(read_ok(part("<c:dispBlanksAs/>")).chart.display_blanks_as, DisplayBlanksAs::gap);
}

TEST(ReadChart, FirstGroupSettingsAreClamped) {
  struct Case {
    std::string group;
    std::optional<int> hole, slice, gap, overlap;
  } cases[] = {
      {"<c:doughnutChart><c:holeSize val=\"5\"/></c:doughnutChart>", 10, {}, {}, {}},
      {"<c:doughnutChart><c:holeSize val=\"95\"/></c:doughnutChart>", 90, {}, {}, {}},
      {"<c:doughnutChart><c:holeSize val=\"50\"/></c:doughnutChart>", {}, {}, {}, {}},
      {"<c:doughnutChart><c:holeSize val=\"49.9\"/></c:doughnutChart>", 49, {}, {}, {}},
      {"<c:doughnutChart><c:holeSize val=\"50.7\"/></c:doughnutChart>", {}, {}, {}, {}},
      {"<c:doughnutChart><c:holeSize val=\"NaN\"/><c:firstSliceAng val=\"INF\"/></c:doughnutChart>", {}, {}, {}, {}},
      {"<c:pieChart><c:firstSliceAng val=\"360\"/></c:pieChart>", {}, 0, {}, {}},
      {"<c:pieChart><c:firstSliceAng val=\"400\"/></c:pieChart>", {}, 0, {}, {}},
      {"<c:pieChart><c:firstSliceAng val=\"90.7\"/></c:pieChart>", {}, 90, {}, {}},
      {"<c:pieChart><c:firstSliceAng val=\"-30\"/></c:pieChart>", {}, 0, {}, {}},
      {"<c:pieChart><c:firstSliceAng val=\"1e999\"/></c:pieChart>", {}, {}, {}, {}},
      {"<c:barChart><c:firstSliceAng val=\"90\"/><c:holeSize val=\"20\"/></c:barChart>", {}, {}, {}, {}},
      {"<c:barChart><c:gapWidth val=\"600\"/><c:overlap val=\"-150\"/></c:barChart>", {}, {}, 500, -100},
      {"<c:barChart><c:gapWidth val=\" 150 \"/><c:overlap val=\"-50.5\"/></c:barChart>", {}, {}, 150, -50},
      {"<c:barChart><c:gapWidth val=\"-1\"/><c:overlap val=\"100.9\"/></c:barChart>", {}, {}, 0, 100},
      {"<c:barChart><c:gapWidth val=\"nan\"/><c:overlap val=\"-inf\"/></c:barChart>", {}, {}, {}, {}},
      {"<c:barChart/><c:barChart><c:gapWidth val=\"300\"/></c:barChart>", {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    Chart ch = read_plot(c.group).chart;
    auto as_int = [](auto o) { return o ? std::optional<int>(*o) : std::nullopt; };
    EXPECT_EQ(as_int(ch.hole_size), c.hole) << c.group;
    EXPECT_EQ(as_int(ch.first_slice_angle), c.slice) << c.group;
    EXPECT_EQ(as_int(ch.gap_width), c.gap) << c.group;
    EXPECT_EQ(as_int(ch.overlap), c.overlap) << c.group;
  }
}

TEST(ReadChart, GroupKinds) {
  struct Case {
    std::string group;
    ChartKind want;
  } cases[] = {
      {"<c:barChart><c:grouping val=\"standard\"/></c:barChart>", BarChart{BarDirection::column, BarGrouping::clustered}},
      {"<c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"stacked\"/></c:barChart>",
       BarChart{BarDirection::bar, BarGrouping::stacked}},
      {"<c:barChart><c:barDir val=\"col\"/></c:barChart>", BarChart{BarDirection::column, BarGrouping::clustered}},
      {"<c:lineChart><c:grouping val=\"clustered\"/></c:lineChart>", LineChart{BarGrouping::standard, true}},
      {"<c:lineChart><c:marker val=\"0\"/></c:lineChart>", LineChart{BarGrouping::standard, false}},
      {"<c:lineChart><c:marker/><c:grouping val=\"percentStacked\"/></c:lineChart>",
       LineChart{BarGrouping::percentStacked, true}},
      {"<c:areaChart><c:grouping val=\"clustered\"/></c:areaChart>", AreaChart{BarGrouping::standard}},
      {"<c:areaChart/>", AreaChart{BarGrouping::standard}},
      {"<c:pieChart/>", PieChart{}},
      {"<c:doughnutChart/>", DoughnutChart{}},
      {"<c:scatterChart><c:scatterStyle val=\"none\"/></c:scatterChart>", ScatterChart{ScatterStyle::lineMarker}},
      {"<c:scatterChart><c:scatterStyle val=\"smooth\"/></c:scatterChart>", ScatterChart{ScatterStyle::smooth}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_plot(c.group).chart.kind, c.want) << c.group;
  EXPECT_TRUE(read_plot("<c:pieChart><c:varyColors/></c:pieChart>").chart.vary_colors);
  EXPECT_FALSE(read_plot("<c:pieChart/><c:barChart><c:varyColors/></c:barChart>").chart.vary_colors);
}

TEST(ReadChart, CombinationsAndAxisGroups) {
  const std::string bar = "<c:barChart>" + ser() + ser() + kAx12 + "</c:barChart>";
  ChartRead same = read_plot(bar + "<c:lineChart>" + ser() + kAx12 + "</c:lineChart>" + kAxes12);
  EXPECT_EQ(same.chart.kind, ChartKind{ComboChart{}});
  ASSERT_EQ(same.chart.series.size(), 3u);
  for (const Series& s : same.chart.series) EXPECT_EQ(s.axis, AxisGroup::primary);
  EXPECT_EQ(same.chart.series[0].kind, ChartKind{(BarChart{BarDirection::column, BarGrouping::clustered})});
  EXPECT_EQ(same.chart.series[2].kind, ChartKind{(LineChart{BarGrouping::standard, true})});
  EXPECT_EQ(same.chart.axes.second_val, std::nullopt);

  ChartRead second = read_plot(
      bar + "<c:lineChart>" + ser() + "<c:axId val=\"3\"/><c:axId val=\"4\"/></c:lineChart>" + kAxes12 +
      "<c:valAx><c:axId val=\"4\"/><c:delete val=\"1\"/></c:valAx><c:catAx><c:axId val=\"3\"/></c:catAx>"
      "<c:valAx><c:axId val=\"9\"/></c:valAx>");
  EXPECT_EQ(second.chart.series[0].axis, AxisGroup::primary);
  EXPECT_EQ(second.chart.series[2].axis, AxisGroup::secondary);
  ASSERT_TRUE(second.chart.axes.second_val);
  EXPECT_TRUE(second.chart.axes.second_val->deleted);
  // The paired value axis replaces the starting axis, gridlines included.
  EXPECT_FALSE(second.chart.axes.val.major_gridlines);

  ChartRead single = read_plot(bar + kAxes12);
  for (const Series& s : single.chart.series) EXPECT_EQ(s.kind, std::nullopt);

  // Pairing is by id, whatever the axis element's name; unpaired axes keep
  // their starting values.
  ChartRead swapped = read_plot("<c:barChart>" + ser() + "<c:axId val=\"7\"/><c:axId val=\"8\"/></c:barChart>"
                                "<c:valAx><c:axId val=\"8\"/><c:delete/></c:valAx><c:valAx><c:axId val=\"7\"/>"
                                "<c:crosses val=\"max\"/></c:valAx>");
  EXPECT_TRUE(swapped.chart.axes.val.deleted);
  EXPECT_EQ(swapped.chart.axes.cat.crosses, Crosses{CrossesMax{}});
  ChartRead none = read_plot("<c:barChart>" + ser() + "</c:barChart>" + kAxes12);
  EXPECT_EQ(none.chart.axes, default_chart_axes());
}

TEST(ReadChart, LineMarkersNormalised) {
  const std::string none_marker = "<c:marker><c:symbol val=\"none\"/></c:marker>";
  ChartRead r = read_plot("<c:lineChart><c:marker val=\"1\"/>" + ser(none_marker) + ser(none_marker) + "</c:lineChart>");
  EXPECT_EQ(r.chart.kind, ChartKind{(LineChart{BarGrouping::standard, false})});
  for (const Series& s : r.chart.series) EXPECT_EQ(s.marker, std::nullopt);

  ChartRead some = read_plot("<c:lineChart>" + ser(none_marker) + ser() + "</c:lineChart>");
  EXPECT_EQ(some.chart.kind, ChartKind{(LineChart{BarGrouping::standard, true})});
  EXPECT_TRUE(some.chart.series[0].marker);

  ChartRead sized = read_plot("<c:lineChart><c:marker val=\"0\"/>" +
                              ser("<c:marker><c:symbol val=\"none\"/><c:size val=\"5\"/></c:marker>") + "</c:lineChart>");
  EXPECT_TRUE(sized.chart.series[0].marker);
  ChartRead bar = read_plot("<c:barChart>" + ser("<c:smooth val=\"1\"/>") + "</c:barChart>");
  EXPECT_EQ(bar.chart.series[0].smooth, std::nullopt);
}

std::string xy_ser(std::string_view extra) {
  return "<c:ser><c:idx val=\"0\"/>" + std::string(extra) +
         "<c:yVal><c:numLit><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numLit></c:yVal></c:ser>";
}

TEST(ReadChart, ScatterStylesNormalised) {
  const std::string hidden = "<c:spPr><a:ln><a:noFill/></a:ln></c:spPr>";
  const std::string none_marker = "<c:marker><c:symbol val=\"none\"/></c:marker>";
  struct Case {
    std::string style;
    std::string series;
    ScatterStyle want;
    std::optional<bool> smooth;
    bool has_line, has_marker;
  } cases[] = {
      {"lineMarker", xy_ser(hidden) + xy_ser(hidden), ScatterStyle::marker, {}, false, false},
      {"smoothMarker", xy_ser("<c:smooth val=\"0\"/>"), ScatterStyle::lineMarker, {}, false, false},
      {"lineMarker", xy_ser("<c:smooth val=\"1\"/>"), ScatterStyle::smoothMarker, {}, false, false},
      {"lineMarker", xy_ser(none_marker), ScatterStyle::line, {}, false, false},
      {"smoothMarker", xy_ser(none_marker), ScatterStyle::smooth, {}, false, false},
      {"smooth", xy_ser(""), ScatterStyle::smooth, {}, false, false},
      {"marker", xy_ser("<c:smooth val=\"1\"/><c:spPr><a:ln w=\"3\"/></c:spPr>"), ScatterStyle::marker, {}, true, false},
      {"lineMarker", xy_ser("<c:smooth val=\"1\"/>") + xy_ser(""), ScatterStyle::lineMarker, true, false, false},
      {"line", xy_ser(hidden + none_marker) + xy_ser(""), ScatterStyle::line, {}, true, false},
  };
  for (const auto& c : cases) {
    ChartRead r = read_plot("<c:scatterChart><c:scatterStyle val=\"" + c.style + "\"/>" + c.series + "</c:scatterChart>");
    EXPECT_EQ(r.chart.kind, ChartKind{ScatterChart{c.want}}) << c.style << " " << c.series;
    EXPECT_EQ(r.chart.series[0].smooth, c.smooth) << c.style << " " << c.series;
    EXPECT_EQ(r.chart.series[0].line.has_value(), c.has_line) << c.style << " " << c.series;
    EXPECT_EQ(r.chart.series[0].marker.has_value(), c.has_marker) << c.style << " " << c.series;
  }
  // A group without series keeps the style as read.
  EXPECT_EQ(read_plot("<c:scatterChart><c:scatterStyle val=\"marker\"/></c:scatterChart>").chart.kind,
            ChartKind{ScatterChart{ScatterStyle::marker}});
}

TEST(ReadChart, SeriesOrder) {
  auto named = [](std::string_view order, std::string_view name) {
    return "<c:ser>" + std::string(order) + "<c:tx><c:v>" + std::string(name) + "</c:v></c:tx></c:ser>";
  };
  ChartRead r = read_plot("<c:barChart>" + named("<c:order val=\"2\"/>", "two") + named("", "none") +
                          named("<c:order val=\"0\"/>", "zero") + named("<c:order val=\"x\"/>", "bad") + "</c:barChart>");
  std::vector<std::string> names;
  for (const Series& s : r.chart.series) names.push_back(std::get<TextSourceLiteral>(*s.name).text);
  EXPECT_EQ(names, (std::vector<std::string>{"zero", "two", "none", "bad"}));
}

std::string cat_ser(std::string_view formula, std::string_view second) {
  return "<c:ser><c:cat><c:strRef><c:f>" + std::string(formula) +
         "</c:f><c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt idx=\"1\"><c:v>" +
         std::string(second) + "</c:v></c:pt></c:strCache></c:strRef></c:cat></c:ser>";
}

TEST(ReadChart, SharedCategories) {
  ChartRead same = read_plot("<c:barChart>" + cat_ser("S!A1:A2", "b") + cat_ser("S!A1:A2", "b") + "</c:barChart>");
  ASSERT_TRUE(same.chart.categories);
  EXPECT_EQ(std::get<DataRefRef>(*same.chart.categories).formula, "S!A1:A2");
  for (const Series& s : same.chart.series) EXPECT_EQ(s.categories, std::nullopt);

  for (std::string other : {cat_ser("S!A1:A2", "c"), cat_ser("S!B1:B2", "b"), std::string("<c:ser/>"),
                            std::string("<c:ser><c:cat><c:strLit><c:pt idx=\"0\"><c:v>a</c:v></c:pt></c:strLit>"
                                        "</c:cat></c:ser>")}) {
    ChartRead differ = read_plot("<c:barChart>" + cat_ser("S!A1:A2", "b") + other + "</c:barChart>");
    EXPECT_EQ(differ.chart.categories, std::nullopt) << other;
    EXPECT_TRUE(differ.chart.series[0].categories) << other;
  }
}

TEST(ReadChart, AutomaticTitle) {
  EXPECT_EQ(read_plot("<c:pieChart>" + ser() + "</c:pieChart>").chart.title, ChartTitle{});
  EXPECT_EQ(read_plot("<c:pieChart>" + ser() + "</c:pieChart>", "<c:autoTitleDeleted val=\"1\"/>").chart.title,
            std::nullopt);
  EXPECT_EQ(read_plot("<c:pieChart>" + ser() + "</c:pieChart>", "<c:autoTitleDeleted val=\"0\"/>").chart.title,
            ChartTitle{});
  EXPECT_EQ(read_plot("<c:barChart>" + ser() + ser() + "</c:barChart>").chart.title, std::nullopt);
  ChartRead titled = read_ok(part("<c:title><c:tx><c:v>T</c:v></c:tx></c:title>" + plot("<c:barChart>" + ser() +
                                                                                         ser() + "</c:barChart>")));
  EXPECT_EQ(titled.chart.title->text, TextSource{TextSourceLiteral{"T"}});
}

TEST(ReadChart, Legend) {
  struct Case {
    std::string legend;
    Legend want;
  } cases[] = {
      {"<c:legend><c:legendPos val=\"tr\"/></c:legend>", Legend{LegendPosition::topRight, false}},
      {"<c:legend><c:legendPos val=\"q\"/><c:overlay/></c:legend>", Legend{LegendPosition::right, true}},
      {"<c:legend/>", Legend{LegendPosition::right, false}},
      {"<c:legend><c:legendPos val=\"b\"/><c:overlay val=\"0\"/></c:legend>", Legend{LegendPosition::bottom, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_ok(part(c.legend)).chart.legend, c.want) << c.legend;
  ChartRead r = read_ok(part("<c:legend><c:legendEntry/><c:spPr/><c:txPr><a:p><a:pPr><a:defRPr sz=\"900\"/></a:pPr>"
                             "</a:p></c:txPr><c:layout><c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/>"
                             "<c:x val=\"0.8\"/><c:y val=\"0.1\"/></c:manualLayout></c:layout></c:legend>"));
  EXPECT_EQ(r.chart.legend_text_format->size, 9);
  EXPECT_EQ(r.chart.legend_layout, (ManualLayout{0.8, 0.1, std::nullopt, std::nullopt}));
  EXPECT_EQ(r.notes.back(), "chart elements dropped: legendEntry");
}

TEST(ReadChart, PlotAreaChildren) {
  ChartRead r = read_plot("<c:barChart>" + ser() + "</c:barChart><c:dTable><c:showHorzBorder/><c:showVertBorder "
                          "val=\"0\"/><c:showKeys val=\"1\"/></c:dTable><c:spPr><a:noFill/></c:spPr><c:layout>"
                          "<c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/><c:x val=\"0.1\"/>"
                          "<c:y val=\"0.2\"/><c:w val=\"0.5\"/><c:h val=\"0.6\"/></c:manualLayout></c:layout>");
  EXPECT_EQ(r.chart.data_table, (DataTable{true, false, false, true, std::nullopt}));
  ASSERT_TRUE(r.chart.plot_area);
  ASSERT_TRUE(r.chart.plot_area->fill);
  EXPECT_TRUE(std::holds_alternative<AreaFillNone>(*r.chart.plot_area->fill));
  EXPECT_EQ(r.chart.plot_area->line, std::nullopt);
  EXPECT_EQ(r.chart.plot_layout, (ManualLayout{0.1, 0.2, 0.5, 0.6}));
}

TEST(ReadChart, LinesAndBarsOfGroups) {
  const std::string hidden = "<c:spPr><a:ln><a:noFill/></a:ln></c:spPr>";
  struct Case {
    std::string groups;
    std::string note;  // the dropped-names note, or empty for none
  } cases[] = {
      {"<c:lineChart><c:serLines>" + hidden + "</c:serLines><c:dropLines>" + hidden + "</c:dropLines></c:lineChart>", ""},
      {"<c:barChart><c:serLines/></c:barChart>", "chart elements dropped: serLines"},
      {"<c:lineChart><c:dropLines><c:spPr/></c:dropLines></c:lineChart>", "chart elements dropped: dropLines"},
      {"<c:lineChart><c:hiLowLines/></c:lineChart>", ""},
      {"<c:barChart><c:upDownBars/></c:barChart>", "chart elements dropped: upDownBars"},
      {"<c:lineChart/><c:lineChart><c:upDownBars/><c:hiLowLines/></c:lineChart>",
       "chart elements dropped: hiLowLines, upDownBars"},
      {"<c:barChart/><c:lineChart><c:hiLowLines>" + hidden + "</c:hiLowLines></c:lineChart>", ""},
  };
  for (const auto& c : cases) {
    ChartRead r = read_plot(c.groups);
    EXPECT_EQ(r.notes.empty() ? "" : r.notes.back(), c.note) << c.groups;
  }
  ChartRead r = read_plot(
      "<c:lineChart><c:hiLowLines><c:spPr><a:ln w=\"100\"/></c:spPr></c:hiLowLines><c:upDownBars>"
      "<c:gapWidth val=\"900\"/><c:upBars><c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></c:spPr>"
      "</c:upBars><c:downBars><c:spPr/></c:downBars></c:upDownBars></c:lineChart>");
  EXPECT_EQ(r.chart.high_low_lines, (LineFormat{false, std::nullopt, 100, std::nullopt}));
  ASSERT_TRUE(r.chart.up_down_bars);
  EXPECT_EQ(r.chart.up_down_bars->gap_width, 500);
  EXPECT_TRUE(r.chart.up_down_bars->up);
  EXPECT_EQ(r.chart.up_down_bars->down, std::nullopt);
  EXPECT_EQ(read_plot("<c:lineChart><c:hiLowLines/><c:upDownBars><c:gapWidth val=\"NaN\"/></c:upDownBars>"
                      "</c:lineChart>")
                .chart.up_down_bars,
            UpDownBars{});
  EXPECT_EQ(read_plot("<c:lineChart><c:hiLowLines/></c:lineChart>").chart.high_low_lines, LineFormat{});
}

TEST(ReadChart, DataLabelsOfGroups) {
  ChartRead r = read_plot("<c:barChart><c:dLbls><c:showVal/></c:dLbls>" + ser() + "</c:barChart>"
                          "<c:lineChart><c:dLbls><c:showPercent/></c:dLbls>" +
                          ser() + ser("<c:dLbls><c:showCatName/></c:dLbls>") +
                          "</c:lineChart><c:areaChart><c:dLbls><c:showVal/></c:dLbls>" + ser() + "</c:areaChart>");
  EXPECT_TRUE(r.chart.data_labels.show_value);
  ASSERT_EQ(r.chart.series.size(), 4u);
  EXPECT_EQ(r.chart.series[0].data_labels, std::nullopt);
  ASSERT_TRUE(r.chart.series[1].data_labels);
  EXPECT_TRUE(r.chart.series[1].data_labels->show_percent);
  EXPECT_TRUE(r.chart.series[2].data_labels->show_category);
  EXPECT_FALSE(r.chart.series[2].data_labels->show_percent);
  EXPECT_EQ(r.chart.series[3].data_labels, std::nullopt);  // equal to the chart's
}

TEST(ReadChart, DroppedNamesAreOneSortedNote) {
  ChartRead r = read_ok(
      part("<c:zeta/><c:view3D/><c:floor/><c:backWall/>" +
               plot("<c:barChart>" + ser("<c:Zed/>") + kAx12 + "<c:Alpha/></c:barChart>" + kAxes12 +
                    "<c:serAx><c:axId val=\"3\"/></c:serAx><c:zeta/><c:serAx/>") +
               "<c:alpha/>",
           "<c:beta/><c:date1904/><c:clrMapOvr/><c:printSettings/><c:extLst/><c:beta/>"));
  EXPECT_EQ(r.notes, std::vector<std::string>{"chart elements dropped: Alpha, Zed, alpha, beta, serAx, zeta"});
}

// Picture fills take their pictures from the part's relationships: the chart
// and plot areas keep them; one the part cannot give, and a series' (whose
// fill holds one colour at most), are dropped with a note.
TEST(ReadChart, PictureFillsFromThePartsRelationships) {
  const Media jpeg{"image/jpeg", Bytes{0xFF, 0xD8, 0xFF}};
  const Media png{"image/png", Bytes{0x89, 'P', 'N', 'G'}};
  std::vector<std::string> asked;
  const ChartPictureSource pictures = [&](std::string_view rid) -> std::optional<Media> {
    asked.emplace_back(rid);
    if (rid == "rId3") return jpeg;
    if (rid == "rId4") return png;
    return std::nullopt;
  };
  auto blip = [](std::string_view rid, std::string_view mode) {
    return "<c:spPr><a:blipFill><a:blip r:embed=\"" + std::string(rid) + "\"/>" + std::string(mode) +
           "</a:blipFill></c:spPr>";
  };
  // The chart space's c:spPr stands after its c:chart.
  const std::string space = std::string(kSpaceOpen) + "<c:chart>" +
                            plot("<c:barChart>" + ser(blip("rId5", "<a:stretch/>")) + kAx12 + "</c:barChart>" +
                                 kAxes12 + blip("rId4", "<a:tile/>")) +
                            "</c:chart>" + blip("rId3", "<a:stretch><a:fillRect/></a:stretch>") + "</c:chartSpace>";

  auto r = read_chart(space, "/ppt/charts/chart1.xml", {}, &pictures);
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->chart.chart_area);
  EXPECT_EQ(r->chart.chart_area->fill, AreaFill{(AreaFillPicture{jpeg, false})});
  ASSERT_TRUE(r->chart.plot_area);
  EXPECT_EQ(r->chart.plot_area->fill, AreaFill{(AreaFillPicture{png, true})});
  ASSERT_EQ(r->chart.series.size(), 1u);
  EXPECT_EQ(r->chart.series[0].fill, std::nullopt);
  EXPECT_EQ(r->notes, std::vector<std::string>{"chart elements dropped: blipFill"});

  // A picture the part does not have leaves the area as if it had no format.
  std::string dangling = space;
  dangling.replace(dangling.find("rId3"), 4, "rId9");
  auto d = read_chart(dangling, "/ppt/charts/chart1.xml", {}, &pictures);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->chart.chart_area, std::nullopt);
  EXPECT_EQ(d->notes, std::vector<std::string>{"chart elements dropped: blipFill"});
  EXPECT_NE(std::ranges::find(asked, "rId9"), asked.end());
}

TEST(ReadChart, NotesInTheirOrder) {
  ChartRead r = read_ok(part(plot("<c:layout/>") + "<c:bogus/>", "<c:userShapes r:id=\"rId1\"/>"));
  EXPECT_EQ(r.notes, (std::vector<std::string>{"chart user shapes / external data dropped",
                                               "chart without a plot area or chart group",
                                               "chart elements dropped: bogus"}));
}

TEST(ReadChart, CachesBeyondThePartBudgetFail) {
  // A few kilobytes that declare a hundred full caches fail before any
  // cache is built.
  std::string caches;
  for (int i = 0; i < 100; ++i)
    caches += "<c:ser><c:val><c:numRef><c:f>S!A1</c:f><c:numCache><c:ptCount val=\"1048576\"/></c:numCache>"
              "</c:numRef></c:val></c:ser>";
  const std::string xml = part(plot("<c:barChart>" + caches + "</c:barChart>"));
  EXPECT_LT(xml.size(), 20000u);
  auto r = read_chart(xml, "/ppt/charts/chart3.xml");
  ASSERT_FALSE(r);
  EXPECT_EQ(package_error_message(r.error()),
            "malformed /ppt/charts/chart3.xml: chart caches hold more than 16777216 values");

  EXPECT_EQ(chart_declared_cached_values(el(xml)), 100 * kChartCacheMaxValues);
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "<c:numLit><c:ptCount val=\"1048576\"/><c:pt idx=\"5000000\"/></c:numLit>";
  EXPECT_EQ(chart_declared_cached_values(el("<c:val>" + sixteen + "</c:val>")), kChartPartMaxCachedValues);

  // The limit is inclusive, counts every point list of the part (an unread
  // one too), and a point's idx raises its list's length.
  auto read = [](std::string_view inner, std::uint64_t limit) {
    return read_chart(part(plot("<c:barChart>" + std::string(inner) + "</c:barChart>")), "/c.xml",
                      ChartReadLimits{limit});
  };
  const std::string one = "<c:numLit><c:ptCount val=\"1\"/></c:numLit>";
  const std::string two = "<c:strLit><c:pt idx=\"1\"/></c:strLit>";
  EXPECT_TRUE(read("<c:ser><c:val>" + one + "</c:val><c:cat>" + two + "</c:cat></c:ser>", 3));
  EXPECT_FALSE(read("<c:ser><c:val>" + one + "</c:val><c:cat>" + two + "</c:cat></c:ser>", 2));
  auto unread = read("<c:ser><c:val>" + one + two + "</c:val></c:ser>", 2);
  ASSERT_FALSE(unread);
  EXPECT_EQ(unread.error().detail, "chart caches hold more than 2 values");
}

// One unreadable number in any float field leaves that field unset, so the
// chart's JSON (which writes a non-finite number as null) always reads back.
TEST(ReadChart, NonFiniteNumbersLeaveFieldsUnsetAndJsonReadsBack) {
  for (std::string bad : {"NaN", "INF", "-INF", "1e999", "-1e999", "nan(1)"}) {
    const std::string v = "val=\"" + bad + "\"";
    const std::string layout = "<c:layout><c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/><c:x " + v +
                               "/><c:y val=\"0\"/></c:manualLayout></c:layout>";
    const std::string wh = "<c:layout><c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/><c:x val=\"0\"/>"
                           "<c:y val=\"0\"/><c:w " + v + "/><c:h " + v + "/></c:manualLayout></c:layout>";
    const std::string xml = part(
        "<c:title><c:tx><c:v>t</c:v></c:tx>" + layout + "</c:title>" +
            plot(layout + "<c:barChart><c:gapWidth " + v + "/><c:overlap " + v + "/>" +
                 "<c:ser><c:marker><c:size " + v + "/></c:marker><c:trendline><c:trendlineType val=\"poly\"/>"
                 "<c:order " + v + "/></c:trendline><c:errBars><c:errValType val=\"fixedVal\"/><c:val " + v +
                 "/></c:errBars><c:dLbls><c:dLbl><c:idx val=\"0\"/>" + wh + "</c:dLbl></c:dLbls>"
                 "<c:val><c:numLit><c:pt idx=\"0\"><c:v>" + bad + "</c:v></c:pt></c:numLit></c:val></c:ser>" + kAx12 +
                 "</c:barChart><c:doughnutChart><c:holeSize " + v + "/></c:doughnutChart>"
                 "<c:catAx><c:axId val=\"1\"/><c:crossesAt " + v + "/><c:majorUnit " + v + "/><c:minorUnit " + v +
                 "/></c:catAx><c:valAx><c:axId val=\"2\"/><c:scaling><c:min " + v + "/><c:max " + v +
                 "/><c:logBase " + v + "/></c:scaling></c:valAx>") +
            "<c:legend>" + layout + "</c:legend>",
        "<c:spPr><a:gradFill><a:gsLst><a:gs pos=\"" + bad + "\"><a:srgbClr val=\"FF0000\"/></a:gs></a:gsLst>"
        "<a:lin ang=\"" + bad + "\"/></a:gradFill></c:spPr>");
    ChartRead r = read_ok(xml);
    const Chart& c = r.chart;
    EXPECT_EQ(c.title->layout, std::nullopt) << bad;
    EXPECT_EQ(c.plot_layout, std::nullopt) << bad;
    EXPECT_EQ(c.legend_layout, std::nullopt) << bad;
    EXPECT_EQ(c.gap_width, std::nullopt) << bad;
    EXPECT_EQ(c.overlap, std::nullopt) << bad;
    EXPECT_EQ(c.hole_size, std::nullopt) << bad;
    const Series& s = c.series.at(0);
    EXPECT_EQ(s.marker->size, std::nullopt) << bad;
    EXPECT_EQ(s.trendline->kind, TrendlineKind{TrendPolynomial{2}}) << bad;
    EXPECT_EQ(s.error_bars.at(0).amount, ErrorAmount{ErrorFixed{1}}) << bad;
    EXPECT_EQ(s.data_labels->points.at(0).layout, (ManualLayout{0, 0, std::nullopt, std::nullopt})) << bad;
    EXPECT_EQ(s.values, DataRef{DataRefLiteral{{ChartValue{bad}}}}) << bad;
    EXPECT_EQ(c.axes.cat.crosses, Crosses{CrossesAutoZero{}}) << bad;
    EXPECT_EQ(c.axes.cat.major_unit, std::nullopt) << bad;
    EXPECT_EQ(c.axes.cat.minor_unit, std::nullopt) << bad;
    EXPECT_EQ(c.axes.val.min, std::nullopt) << bad;
    EXPECT_EQ(c.axes.val.max, std::nullopt) << bad;
    EXPECT_EQ(c.axes.val.log_base, std::nullopt) << bad;
    ASSERT_TRUE(c.chart_area) << bad;
    const auto& g = std::get<AreaFillGradient>(*c.chart_area->fill);
    EXPECT_EQ(g.stops.at(0).pos, 0) << bad;
    EXPECT_EQ(g.angle, 0) << bad;

    auto back = chart_from_json(chart_to_json(c));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, c) << bad;
  }
}

}  // namespace
}  // namespace dravo::ooxml
