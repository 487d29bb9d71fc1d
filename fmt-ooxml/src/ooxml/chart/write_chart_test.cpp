// The chart part writer, byte for byte: the document skeleton, groups and
// axes, titles and text formats, shape properties and colours, data
// references and caches, series, labels and markers, and the kept text of
// charts of an unsupported kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ooxml/chart/read_chart.hpp"
#include "ooxml/chart/write_chart.hpp"
#include "ooxml/chart/write_parts.hpp"

namespace dravo::ooxml {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const ChartCacheLookup kNoCache{};

std::string written(const Chart& c, const ChartCacheLookup& cache = kNoCache, const ChartWriteOptions& o = {}) {
  Bytes b = write_chart(c, cache, o);
  return std::string(b.begin(), b.end());
}

// What one element writer appends after the declaration.
template <class F>
std::string fragment(F&& f) {
  XmlWriter w = xml_writer_new();
  f(w);
  return w.buffer().substr(kXmlDeclaration.size());
}

Chart chart_of(ChartKind kind, std::vector<Series> series = {}) {
  Chart c;
  c.kind = std::move(kind);
  c.series = std::move(series);
  return c;
}

Series series_of(std::optional<ChartKind> kind = std::nullopt, AxisGroup axis = AxisGroup::primary) {
  Series s{.values = DataRefLiteral{{1.0}}};
  s.kind = std::move(kind);
  s.axis = axis;
  return s;
}

// The chart-group and axis element names of the plot area, in order.
std::vector<std::string> plot_elements(const std::string& xml) {
  static constexpr std::string_view kNames[] = {"barChart", "lineChart",    "areaChart", "pieChart",
                                                "doughnutChart", "scatterChart", "catAx", "valAx"};
  std::vector<std::pair<std::size_t, std::string>> found;
  for (std::string_view name : kNames) {
    const std::string tag = "<c:" + std::string(name) + ">";
    for (auto at = xml.find(tag); at != std::string::npos; at = xml.find(tag, at + 1)) found.emplace_back(at, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

std::size_t count(const std::string& hay, std::string_view needle) {
  std::size_t n = 0;
  for (auto at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

constexpr std::string_view kOpen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

constexpr std::string_view kAxisCommon =
    "<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:majorTickMark val=\"out\"/>"
    "<c:minorTickMark val=\"none\"/><c:tickLblPos val=\"nextTo\"/>";

std::string empty_bar_chart() {
  return std::string(kOpen) +
         "<c:date1904 val=\"0\"/><c:roundedCorners val=\"0\"/><c:style val=\"2\"/><c:chart>"
         "<c:autoTitleDeleted val=\"1\"/><c:plotArea><c:layout/><c:barChart><c:barDir val=\"col\"/>"
         "<c:grouping val=\"clustered\"/><c:varyColors val=\"0\"/><c:axId val=\"500000001\"/>"
         "<c:axId val=\"500000002\"/></c:barChart>"
         "<c:catAx><c:axId val=\"500000001\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
         "<c:delete val=\"0\"/><c:axPos val=\"b\"/>" +
         std::string(kAxisCommon) +
         "<c:crossAx val=\"500000002\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/>"
         "<c:lblAlgn val=\"ctr\"/><c:lblOffset val=\"100\"/><c:noMultiLvlLbl val=\"0\"/></c:catAx>"
         "<c:valAx><c:axId val=\"500000002\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
         "<c:delete val=\"0\"/><c:axPos val=\"l\"/><c:majorGridlines/>" +
         std::string(kAxisCommon) +
         "<c:crossAx val=\"500000001\"/><c:crosses val=\"autoZero\"/><c:crossBetween val=\"between\"/>"
         "</c:valAx></c:plotArea><c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/></c:chart>"
         "</c:chartSpace>";
}

// --- the document, groups and axes ---

TEST(WriteChart, EmptyBarChartIsExactlyTheSkeleton) {
  EXPECT_EQ(written(chart_of(BarChart{BarDirection::column, BarGrouping::clustered})), empty_bar_chart());
  // A standard bar chart is written as clustered too.
  EXPECT_EQ(written(chart_of(BarChart{})), empty_bar_chart());
}

TEST(WriteChart, ChartAreaAndExternalData) {
  const Chart c = chart_of(BarChart{});
  const std::string out = written(c, kNoCache, {.external_data_id = "rId7", .no_fill_chart_area = true});
  EXPECT_THAT(out, HasSubstr("</c:chart><c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr>"
                             "<c:externalData r:id=\"rId7\"><c:autoUpdate val=\"0\"/></c:externalData>"
                             "</c:chartSpace>"));
  EXPECT_THAT(written(c), Not(HasSubstr("<c:spPr>")));
  EXPECT_THAT(written(c), Not(HasSubstr("externalData")));
  // A chart area of its own wins over the requested no-fill.
  Chart filled = c;
  filled.chart_area = ShapeFormat{.fill = AreaFillSolid{Rgb{1, 2, 3}}};
  EXPECT_THAT(written(filled, kNoCache, {.no_fill_chart_area = true}),
              HasSubstr("</c:chart><c:spPr><a:solidFill><a:srgbClr val=\"010203\"/></a:solidFill></c:spPr>"
                        "</c:chartSpace>"));
}

// A picture fill with a relationship id is written as that picture,
// stretched or tiled, and reads back as the same fill; one without an id
// (the caller has no part for it) is written as no fill.
TEST(WriteChart, PictureFillsNameTheirImagesByRelationship) {
  const Media jpeg{"image/jpeg", Bytes{0xFF, 0xD8, 0xFF}};
  const Media png{"image/png", Bytes{0x89, 'P', 'N', 'G'}};
  Chart c = chart_of(LineChart{}, {series_of()});
  c.chart_area = ShapeFormat{.fill = AreaFillPicture{jpeg, false}};
  c.plot_area = ShapeFormat{.fill = AreaFillPicture{png, true}};
  c.up_down_bars = UpDownBars{.up = ShapeFormat{.fill = AreaFillPicture{png, false}}};
  const std::vector<const Media*> found = chart_fill_pictures(c);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], &std::get<AreaFillPicture>(*c.chart_area->fill).media);
  EXPECT_EQ(found[1], &std::get<AreaFillPicture>(*c.plot_area->fill).media);

  ChartWriteOptions o;
  o.pictures = {{found[0], "rId2"}, {found[1], "rId3"}};
  const std::string out = written(c, kNoCache, o);
  EXPECT_THAT(out, HasSubstr("<c:spPr><a:blipFill rotWithShape=\"1\"><a:blip r:embed=\"rId3\"/><a:tile/>"
                             "</a:blipFill></c:spPr></c:plotArea>"));
  EXPECT_THAT(out, HasSubstr("</c:chart><c:spPr><a:blipFill rotWithShape=\"1\"><a:blip r:embed=\"rId2\"/>"
                             "<a:stretch><a:fillRect/></a:stretch></a:blipFill></c:spPr>"));
  EXPECT_THAT(out, HasSubstr("<c:upBars><c:spPr><a:noFill/></c:spPr></c:upBars>"));

  const ChartPictureSource source = [&](std::string_view rid) -> std::optional<Media> {
    if (rid == "rId2") return jpeg;
    if (rid == "rId3") return png;
    return std::nullopt;
  };
  auto back = read_chart(out, "/ppt/charts/chart1.xml", {}, &source);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->chart.chart_area, c.chart_area);
  EXPECT_EQ(back->chart.plot_area, c.plot_area);
  EXPECT_TRUE(back->notes.empty());

  // A picture without bytes or type has no part to name.
  Chart empty = chart_of(BarChart{});
  empty.chart_area = ShapeFormat{.fill = AreaFillPicture{Media{"", jpeg.data}, false}};
  empty.plot_area = ShapeFormat{.fill = AreaFillPicture{Media{"image/png", {}}, false}};
  EXPECT_TRUE(chart_fill_pictures(empty).empty());
}

TEST(WriteChart, ComboGroupsInFirstSeenOrderWithSecondaryAxes) {
  Chart c = chart_of(ComboChart{}, {series_of(LineChart{}), series_of(), series_of(LineChart{}, AxisGroup::secondary)});
  c.high_low_lines = LineFormat{};
  c.up_down_bars = UpDownBars{};
  const std::vector<ChartGroup> groups = build_chart_groups(c);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], (ChartGroup{{0}, LineChart{}, false}));
  EXPECT_EQ(groups[1], (ChartGroup{{1}, BarChart{BarDirection::column, BarGrouping::clustered}, false}));
  EXPECT_EQ(groups[2], (ChartGroup{{2}, LineChart{}, true}));
  const std::string out = written(c);
  EXPECT_EQ(plot_elements(out),
            (std::vector<std::string>{"lineChart", "barChart", "lineChart", "catAx", "valAx", "catAx", "valAx"}));
  EXPECT_EQ(count(out, "<c:hiLowLines>"), 1u);
  EXPECT_EQ(count(out, "<c:upDownBars>"), 1u);
  EXPECT_THAT(out, HasSubstr("<c:hiLowLines><c:spPr><a:ln/></c:spPr></c:hiLowLines><c:upDownBars>"
                             "<c:gapWidth val=\"150\"/><c:upBars/><c:downBars/></c:upDownBars><c:marker val=\"1\"/>"
                             "<c:axId val=\"500000001\"/>"));
  EXPECT_THAT(out, HasSubstr("<c:marker val=\"1\"/><c:axId val=\"500000003\"/><c:axId val=\"500000004\"/>"
                             "</c:lineChart>"));
  // The secondary axes: a hidden category axis and a value axis crossing at the maximum, on the right.
  EXPECT_THAT(out, HasSubstr("<c:catAx><c:axId val=\"500000003\"/><c:scaling><c:orientation val=\"minMax\"/>"
                             "</c:scaling><c:delete val=\"1\"/><c:axPos val=\"b\"/>"));
  EXPECT_THAT(out, HasSubstr("<c:valAx><c:axId val=\"500000004\"/><c:scaling><c:orientation val=\"minMax\"/>"
                             "</c:scaling><c:delete val=\"0\"/><c:axPos val=\"r\"/>" +
                             std::string(kAxisCommon) +
                             "<c:crossAx val=\"500000003\"/><c:crosses val=\"max\"/>"
                             "<c:crossBetween val=\"between\"/></c:valAx>"));
}

TEST(WriteChart, SeriesKindsCountOnlyInCombos) {
  const Chart c = chart_of(BarChart{}, {series_of(LineChart{}), series_of(PieChart{}, AxisGroup::secondary)});
  const auto groups = build_chart_groups(c);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].series, (std::vector<std::size_t>{0}));
  EXPECT_TRUE(std::holds_alternative<BarChart>(groups[0].kind));
  EXPECT_TRUE(groups[1].secondary);
  // A combo chart without series: clustered columns.
  EXPECT_EQ(build_chart_groups(chart_of(ComboChart{})),
            (std::vector<ChartGroup>{{{}, BarChart{BarDirection::column, BarGrouping::clustered}, false}}));
}

TEST(WriteChart, PieChartsHaveNoAxes) {
  const std::string pie = written(chart_of(PieChart{}, {series_of(), series_of(std::nullopt, AxisGroup::secondary)}));
  EXPECT_EQ(plot_elements(pie), std::vector<std::string>{"pieChart"});
  EXPECT_THAT(pie, Not(HasSubstr("c:axId")));
  EXPECT_EQ(count(pie, "<c:ser>"), 2u);
  // A combo whose first series is a pie: no axes even for the later bars.
  const std::string combo = written(chart_of(ComboChart{}, {series_of(PieChart{}), series_of(BarChart{})}));
  EXPECT_EQ(plot_elements(combo), (std::vector<std::string>{"pieChart", "barChart"}));
}

TEST(WriteChart, LimitedGroupValues) {
  struct Case {
    std::function<void(Chart&)> set;
    ChartKind kind;
    std::string want;
  };
  const std::vector<Case> cases = {
      {[](Chart& c) { c.style = 0; }, BarChart{}, "<c:style val=\"1\"/>"},
      {[](Chart& c) { c.style = 60; }, BarChart{}, "<c:style val=\"48\"/>"},
      {[](Chart& c) { c.style = 48; }, BarChart{}, "<c:style val=\"48\"/>"},
      {[](Chart& c) { c.hole_size = 5; }, DoughnutChart{}, "<c:holeSize val=\"10\"/></c:doughnutChart>"},
      {[](Chart& c) { c.hole_size = 95; }, DoughnutChart{}, "<c:holeSize val=\"90\"/>"},
      {[](Chart&) {}, DoughnutChart{}, "<c:varyColors val=\"0\"/><c:holeSize val=\"50\"/>"},
      {[](Chart& c) { c.first_slice_angle = 400; }, PieChart{}, "<c:firstSliceAng val=\"360\"/></c:pieChart>"},
      {[](Chart& c) { c.gap_width = 600; }, BarChart{}, "<c:varyColors val=\"0\"/><c:gapWidth val=\"500\"/><c:axId"},
      {[](Chart& c) { c.overlap = -128; }, BarChart{}, "<c:overlap val=\"-100\"/><c:axId"},
      {[](Chart& c) { c.overlap = 127; }, BarChart{}, "<c:overlap val=\"100\"/><c:axId"},
      {[](Chart&) {}, BarChart{BarDirection::column, BarGrouping::stacked},
       "<c:grouping val=\"stacked\"/><c:varyColors val=\"0\"/><c:overlap val=\"100\"/><c:axId"},
      {[](Chart&) {}, BarChart{BarDirection::column, BarGrouping::percentStacked}, "<c:overlap val=\"100\"/>"},
      {[](Chart& c) { c.overlap = -20; }, BarChart{BarDirection::column, BarGrouping::stacked},
       "<c:overlap val=\"-20\"/>"},
  };
  for (const Case& k : cases) {
    Chart c = chart_of(k.kind);
    k.set(c);
    EXPECT_THAT(written(c), HasSubstr(k.want)) << k.want;
  }
  EXPECT_THAT(written(chart_of(BarChart{})), Not(HasSubstr("c:overlap")));
  EXPECT_THAT(written(chart_of(PieChart{})), Not(HasSubstr("c:firstSliceAng")));
}

TEST(WriteChart, HorizontalBarsTurnTheAxes) {
  const std::string out =
      written(chart_of(ComboChart{}, {series_of(LineChart{}),
                                      series_of(BarChart{BarDirection::bar, BarGrouping::clustered},
                                                AxisGroup::secondary)}));
  EXPECT_THAT(out, HasSubstr("<c:axId val=\"500000001\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
                             "<c:delete val=\"0\"/><c:axPos val=\"l\"/>"));
  EXPECT_THAT(out, HasSubstr("<c:axId val=\"500000002\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
                             "<c:delete val=\"0\"/><c:axPos val=\"b\"/>"));
  EXPECT_THAT(out, HasSubstr("<c:axId val=\"500000004\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
                             "<c:delete val=\"0\"/><c:axPos val=\"t\"/>"));
}

TEST(WriteChart, ScatterWritesTwoValueAxes) {
  const std::string out = written(chart_of(ScatterChart{}));
  EXPECT_EQ(plot_elements(out), (std::vector<std::string>{"scatterChart", "valAx", "valAx"}));
  EXPECT_THAT(out, HasSubstr("<c:valAx><c:axId val=\"500000001\"/>"));
  EXPECT_EQ(count(out, "<c:crossBetween val=\"midCat\"/>"), 2u);
  EXPECT_THAT(written(chart_of(AreaChart{})), HasSubstr("<c:crossBetween val=\"midCat\"/>"));
}

TEST(WriteChart, LegendTitleAndDataTable) {
  Chart c = chart_of(BarChart{});
  c.legend = Legend{LegendPosition::topRight, true};
  c.legend_layout = ManualLayout{0.1, 0.2, std::nullopt, std::nullopt};
  c.title = ChartTitle{};
  c.data_table = DataTable{.horizontal = true, .vertical = false, .outline = true, .keys = true};
  c.display_blanks_as = DisplayBlanksAs::span;
  const std::string out = written(c);
  EXPECT_THAT(out, HasSubstr("<c:chart><c:title><c:overlay val=\"0\"/></c:title><c:autoTitleDeleted val=\"0\"/>"));
  EXPECT_THAT(out, HasSubstr("<c:dTable><c:showHorzBorder val=\"1\"/><c:showVertBorder val=\"0\"/>"
                             "<c:showOutline val=\"1\"/><c:showKeys val=\"1\"/></c:dTable></c:plotArea>"
                             "<c:legend><c:legendPos val=\"tr\"/><c:layout><c:manualLayout><c:xMode val=\"edge\"/>"
                             "<c:yMode val=\"edge\"/><c:x val=\"0.1\"/><c:y val=\"0.2\"/></c:manualLayout></c:layout>"
                             "<c:overlay val=\"1\"/></c:legend><c:plotVisOnly val=\"1\"/>"
                             "<c:dispBlanksAs val=\"span\"/>"));
}

// --- kept charts of an unsupported kind ---

TEST(WriteChart, KeptChartPartIsWrittenUnchanged) {
  const std::string kept = std::string(kOpen) + "<c:chart><c:plotArea><c:radarChart/></c:plotArea></c:chart>"
                           "</c:chartSpace>";
  EXPECT_EQ(written(chart_of(UnsupportedChart{"radarChart", kept})), kept);
  // Comments and white space around the root are part of the kept text.
  const std::string around = "<!-- kept -->\n" + kept.substr(kXmlDeclaration.size()) + "\r\n<?pi x?>";
  EXPECT_EQ(written(chart_of(UnsupportedChart{"radarChart", around})), around);
}

TEST(WriteChart, KeptTextThatIsNoChartPartGivesTheEmptyDefaultChart) {
  const ChartWriteOptions opts{.external_data_id = "rId2"};
  const std::string fallback = written(empty_default_chart(), kNoCache, opts);
  for (std::string kept : {std::string(), std::string("not xml at all"), std::string(kOpen),
                           std::string(kOpen) + "<c:plotArea/></c:chartSpace>",
                           std::string("<c:chart xmlns:c=\"x\"/>"),
                           // What a tolerant parser would pass over: a second root, text after the root,
                           // an unreadable attribute, an element left open.
                           std::string(kOpen) + "<c:chart/></c:chartSpace><c:chartSpace/>",
                           std::string(kOpen) + "<c:chart/></c:chartSpace><c:x><c:y/></c:x>",
                           std::string(kOpen) + "<c:chart/></c:chartSpace>trailing",
                           std::string(kOpen) + "<c:chart bad/></c:chartSpace>",
                           std::string(kOpen) + "<c:chart/>"}) {
    const std::string out = written(chart_of(UnsupportedChart{"radarChart", kept}), kNoCache, opts);
    EXPECT_EQ(out, fallback) << kept;
    auto back = read_chart(out, "/ppt/charts/chart1.xml");
    ASSERT_TRUE(back) << kept;
    EXPECT_EQ(back->chart, empty_default_chart());
    EXPECT_EQ(back->external_data_id, "rId2");
  }
}

// --- axes, titles, text formats ---

std::string axis_xml(const Axis& a, bool category = true, bool vertical = false,
                     const ChartCacheLookup& cache = kNoCache) {
  return fragment([&](XmlWriter& w) {
    write_chart_axis(w, a,
                     category ? AxisSpec{"c:catAx", "1", "2", "b", std::nullopt, vertical}
                              : AxisSpec{"c:valAx", "2", "1", "l", "between", vertical},
                     cache);
  });
}

TEST(WriteChartAxis, NumbersLimitsAndCrossing) {
  struct Case {
    std::function<void(Axis&)> set;
    bool category;
    std::string want;
  };
  const std::vector<Case> cases = {
      {[](Axis& a) { a.log_base = 1; }, true, "<c:scaling><c:logBase val=\"2\"/><c:orientation"},
      {[](Axis& a) { a.log_base = 5000; }, true, "<c:logBase val=\"1000\"/>"},
      {[](Axis& a) { a.log_base = 10; }, true, "<c:logBase val=\"10\"/>"},
      {[](Axis& a) {
         a.max = 100.0;
         a.min = 2.5;
         a.reverse = true;
       },
       true, "<c:orientation val=\"maxMin\"/><c:max val=\"100\"/><c:min val=\"2.5\"/></c:scaling>"},
      {[](Axis& a) { a.max = 1e15; }, true, "<c:max val=\"1000000000000000\"/>"},
      {[](Axis& a) { a.crosses = CrossesAt{3.5}; }, true, "<c:crossAx val=\"2\"/><c:crossesAt val=\"3.5\"/><c:auto"},
      {[](Axis& a) {
         a.major_unit = 5;
         a.minor_unit = 0.5;
       },
       false, "<c:crossBetween val=\"between\"/><c:majorUnit val=\"5\"/><c:minorUnit val=\"0.5\"/></c:valAx>"},
      {[](Axis& a) {
         a.major_unit = 0;
         a.minor_unit = -1;
       },
       false, "<c:crossBetween val=\"between\"/></c:valAx>"},
      {[](Axis& a) { a.major_unit = 5; }, true, "<c:noMultiLvlLbl val=\"0\"/></c:catAx>"},
      {[](Axis& a) {
         a.number_format = "0.0%";
         a.tick_labels = TickLabelPosition::low;
         a.minor_gridlines = true;
       },
       true,
       "<c:minorGridlines/><c:numFmt formatCode=\"0.0%\" sourceLinked=\"0\"/><c:majorTickMark val=\"out\"/>"
       "<c:minorTickMark val=\"none\"/><c:tickLblPos val=\"low\"/>"},
      {[](Axis& a) { a.line = LineFormat{.width = 9525}; }, true,
       "<c:tickLblPos val=\"nextTo\"/><c:spPr><a:ln w=\"9525\"/></c:spPr><c:crossAx"},
  };
  for (const Case& k : cases) {
    Axis a;
    k.set(a);
    EXPECT_THAT(axis_xml(a, k.category), HasSubstr(k.want)) << k.want;
  }
  EXPECT_EQ(axis_xml(Axis{}),
            "<c:catAx><c:axId val=\"1\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
            "<c:delete val=\"0\"/><c:axPos val=\"b\"/>" +
                std::string(kAxisCommon) +
                "<c:crossAx val=\"2\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/>"
                "<c:lblOffset val=\"100\"/><c:noMultiLvlLbl val=\"0\"/></c:catAx>");
}

std::string title_xml(const ChartTitle& t, bool vertical = false, const ChartCacheLookup& cache = kNoCache) {
  return fragment([&](XmlWriter& w) { write_chart_title(w, t, vertical, cache); });
}

TEST(WriteChartTitle, LiteralTextsAsParagraphs) {
  EXPECT_EQ(title_xml(ChartTitle{.text = TextSourceLiteral{"Sales\n2024"}}),
            "<c:title><c:tx><c:rich><a:bodyPr/><a:lstStyle/>"
            "<a:p><a:pPr><a:defRPr/></a:pPr><a:r><a:t>Sales</a:t></a:r></a:p>"
            "<a:p><a:pPr><a:defRPr/></a:pPr><a:r><a:t>2024</a:t></a:r></a:p>"
            "</c:rich></c:tx><c:overlay val=\"0\"/></c:title>");
  EXPECT_THAT(title_xml(ChartTitle{.text = TextSourceLiteral{""}}),
              HasSubstr("<a:p><a:pPr><a:defRPr/></a:pPr><a:r><a:t></a:t></a:r></a:p></c:rich>"));
  ChartTitle bold{.text = TextSourceLiteral{"T"}, .text_format = TextFormat{.size = 14, .bold = true}};
  EXPECT_THAT(title_xml(bold), HasSubstr("<a:pPr><a:defRPr sz=\"1400\" b=\"1\"/></a:pPr><a:r>"
                                         "<a:rPr lang=\"en-US\" sz=\"1400\" b=\"1\"/><a:t>T</a:t>"));
  // A literal title carries its format inside the rich text only.
  EXPECT_THAT(title_xml(bold, true), Not(HasSubstr("c:txPr")));
}

TEST(WriteChartTitle, ReferenceTextFromTheLookupFirst) {
  ChartCacheLookup cache;
  cache.cache.emplace("Sheet1!$A$1", CachedSeriesData{{CachePoint{ChartValue{"Fresh"}, "Fresh"}}, std::nullopt});
  const ChartTitle t{.text = TextSourceRef{"Sheet1!$A$1", "Stale"}};
  const std::string with_cache = "<c:tx><c:strRef><c:f>Sheet1!$A$1</c:f><c:strCache><c:ptCount val=\"1\"/>"
                                 "<c:pt idx=\"0\"><c:v>";
  EXPECT_THAT(title_xml(t, false, cache), HasSubstr(with_cache + "Fresh</c:v>"));
  EXPECT_THAT(title_xml(t), HasSubstr(with_cache + "Stale</c:v>"));
  EXPECT_THAT(title_xml(ChartTitle{.text = TextSourceRef{"Sheet1!$A$1", std::nullopt}}),
              HasSubstr("<c:strRef><c:f>Sheet1!$A$1</c:f></c:strRef>"));
  // On a vertical axis a reference title gets the turned text properties.
  EXPECT_THAT(title_xml(t, true), HasSubstr("<c:overlay val=\"0\"/><c:txPr><a:bodyPr rot=\"-5400000\" vert=\"horz\"/>"
                                            "<a:lstStyle/><a:p><a:pPr><a:defRPr/></a:pPr>"
                                            "<a:endParaRPr lang=\"en-US\"/></a:p></c:txPr></c:title>"));
  EXPECT_THAT(title_xml(t), Not(HasSubstr("c:txPr")));
}

// A reference whose cached text is empty (a cache of one cell holding
// nothing) is written as that: one cell and no point with an empty value.
TEST(WriteChartTitle, AnEmptyCachedTextWritesNoPoint) {
  const std::string empty = "<c:strCache><c:ptCount val=\"1\"/></c:strCache>";
  EXPECT_THAT(title_xml(ChartTitle{.text = TextSourceRef{"Sheet1!$A$1", std::string()}}), HasSubstr(empty));
  EXPECT_THAT(title_xml(ChartTitle{.text = TextSourceRef{"Sheet1!$A$1", std::string()}}), Not(HasSubstr("<c:pt ")));
  Chart c = chart_of(BarChart{}, {series_of()});
  c.series[0].name = TextSourceRef{"Sheet1!$B$1", std::string()};
  const std::string xml = written(c);
  EXPECT_THAT(xml, HasSubstr("<c:tx><c:strRef><c:f>Sheet1!$B$1</c:f>" + empty + "</c:strRef></c:tx>"));
  auto back = read_chart(xml, "/ppt/charts/chart1.xml");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->chart.series[0].name, c.series[0].name);
}

TEST(WriteChartTitle, RotationAndSizeLimits) {
  struct Case {
    std::optional<std::int32_t> rotation;
    bool vertical;
    std::string want;
  };
  for (const Case& k : std::vector<Case>{{std::nullopt, true, "<a:bodyPr rot=\"-5400000\" vert=\"horz\"/>"},
                                         {45, true, "<a:bodyPr rot=\"2700000\" vert=\"horz\"/>"},
                                         {120, false, "<a:bodyPr rot=\"5400000\" vert=\"horz\"/>"},
                                         {-200, false, "<a:bodyPr rot=\"-5400000\" vert=\"horz\"/>"},
                                         {std::nullopt, false, "<a:bodyPr/>"}}) {
    ChartTitle t{.text = TextSourceLiteral{"V"}, .text_format = TextFormat{.rotation = k.rotation}};
    EXPECT_THAT(title_xml(t, k.vertical), HasSubstr(k.want)) << k.want;
  }
  for (auto [size, sz] : std::vector<std::pair<double, std::string>>{
           {0.5, "100"}, {5000, "400000"}, {10.5, "1050"}, {10.125, "1013"}}) {
    EXPECT_EQ(fragment([&](XmlWriter& w) { write_run_properties(w, "a:defRPr", TextFormat{.size = size}); }),
              "<a:defRPr sz=\"" + sz + "\"/>");
  }
  EXPECT_EQ(fragment([](XmlWriter& w) {
              write_run_properties(w, "a:defRPr",
                                   TextFormat{.font = "Arial", .italic = false, .color = Rgb{0xAB, 0, 0x10}});
            }),
            "<a:defRPr i=\"0\"><a:solidFill><a:srgbClr val=\"AB0010\"/></a:solidFill>"
            "<a:latin typeface=\"Arial\"/></a:defRPr>");
}

// --- shape properties, colours, data references ---

std::string shape_xml(const ShapeFormat& f) { return fragment([&](XmlWriter& w) { write_shape_properties(w, f); }); }

TEST(WriteChartFormats, ShapeProperties) {
  EXPECT_EQ(shape_xml(ShapeFormat{}), "");
  EXPECT_EQ(shape_xml(ShapeFormat{.shadow = true}),
            "<c:spPr><a:effectLst><a:outerShdw blurRad=\"50800\" dist=\"38100\" dir=\"2700000\" algn=\"tl\" "
            "rotWithShape=\"0\"><a:prstClr val=\"black\"><a:alpha val=\"40000\"/></a:prstClr></a:outerShdw>"
            "</a:effectLst></c:spPr>");
  EXPECT_EQ(shape_xml(ShapeFormat{.fill = AreaFillPicture{}}), "<c:spPr><a:noFill/></c:spPr>");
  EXPECT_EQ(shape_xml(ShapeFormat{.fill = AreaFillNone{}}), "<c:spPr><a:noFill/></c:spPr>");
  struct Case {
    double angle;
    double pos;
    std::string want;
  };
  for (const Case& k : std::vector<Case>{{-90, 1.5, "<a:gs pos=\"100000\">"},
                                         {450, -1, "<a:gs pos=\"0\">"},
                                         {0, 0.333335, "<a:gs pos=\"33334\">"}}) {
    AreaFillGradient g{{{k.pos, Rgb{0, 0, 0}}, {1, Rgb{0, 0, 0}}}, k.angle, false};
    EXPECT_THAT(shape_xml(ShapeFormat{.fill = g}), HasSubstr(k.want));
  }
  auto gradient = [](double angle) {
    return shape_xml(ShapeFormat{.fill = AreaFillGradient{{{0.5, ColorAuto{}}, {1, Rgb{1, 2, 3}}}, angle, false}});
  };
  EXPECT_EQ(gradient(-90),
            "<c:spPr><a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"50000\"><a:schemeClr val=\"tx1\"/></a:gs>"
            "<a:gs pos=\"100000\"><a:srgbClr val=\"010203\"/></a:gs></a:gsLst><a:lin ang=\"16200000\" "
            "scaled=\"1\"/></a:gradFill></c:spPr>");
  EXPECT_THAT(gradient(450), HasSubstr("<a:lin ang=\"5400000\" scaled=\"1\"/>"));
  EXPECT_THAT(gradient(-1e-12), HasSubstr("<a:lin ang=\"0\" scaled=\"1\"/>"));
  EXPECT_THAT(shape_xml(ShapeFormat{.fill = AreaFillGradient{{{0, Rgb{}}, {1, Rgb{}}}, 30, true}}),
              HasSubstr("</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"50000\" "
                        "r=\"50000\" b=\"50000\"/></a:path></a:gradFill>"));
  // A gradient list needs two stops: one stop is its colour, none paints nothing.
  EXPECT_EQ(shape_xml(ShapeFormat{.fill = AreaFillGradient{{{0.3, Rgb{9, 8, 7}}}, 30, false}}),
            "<c:spPr><a:solidFill><a:srgbClr val=\"090807\"/></a:solidFill></c:spPr>");
  EXPECT_EQ(shape_xml(ShapeFormat{.fill = AreaFillGradient{{}, 30, true}}), "<c:spPr><a:noFill/></c:spPr>");
}

std::string line_xml(const LineFormat& l) { return fragment([&](XmlWriter& w) { write_line_properties(w, l); }); }

TEST(WriteChartFormats, Lines) {
  EXPECT_EQ(line_xml(LineFormat{.none = true, .color = Rgb{1, 1, 1}}), "<a:ln><a:noFill/></a:ln>");
  EXPECT_EQ(line_xml(LineFormat{.width = -5}), "<a:ln w=\"0\"/>");
  EXPECT_EQ(line_xml(LineFormat{.color = Rgb{0, 0, 255}, .width = 12700, .dash = ChartLineDash::sysDashDot}),
            "<a:ln w=\"12700\"><a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill>"
            "<a:prstDash val=\"sysDashDot\"/></a:ln>");
  EXPECT_EQ(fragment([](XmlWriter& w) { write_fill_and_line(w, std::nullopt, std::nullopt); }), "");
  EXPECT_EQ(fragment([](XmlWriter& w) { write_fill_and_line(w, ChartFill{ChartFillNone{}}, LineFormat{}); }),
            "<c:spPr><a:noFill/><a:ln/></c:spPr>");
}

TEST(WriteChartFormats, ColoursWithTints) {
  struct Case {
    Color color;
    std::string want;
  };
  const std::vector<Case> cases = {
      {ColorAuto{}, "<a:schemeClr val=\"tx1\"/>"},
      {ColorTheme{ThemeColorSlot::accent2, 0}, "<a:schemeClr val=\"accent2\"/>"},
      {ColorTheme{ThemeColorSlot::accent2, 0.4},
       "<a:schemeClr val=\"accent2\"><a:lumMod val=\"60000\"/><a:lumOff val=\"40000\"/></a:schemeClr>"},
      {ColorTheme{ThemeColorSlot::accent2, -0.25}, "<a:schemeClr val=\"accent2\"><a:lumMod val=\"75000\"/></a:schemeClr>"},
      {ColorTheme{ThemeColorSlot::accent2, 2},
       "<a:schemeClr val=\"accent2\"><a:lumMod val=\"0\"/><a:lumOff val=\"100000\"/></a:schemeClr>"},
      {ColorTheme{ThemeColorSlot::followedHyperlink, 0}, "<a:schemeClr val=\"folHlink\"/>"},
      {ColorTheme{ThemeColorSlot::light2, 0}, "<a:schemeClr val=\"bg2\"/>"},
      {Rgb{0x0A, 0xBC, 0xFF}, "<a:srgbClr val=\"0ABCFF\"/>"},
  };
  for (const Case& k : cases) EXPECT_EQ(fragment([&](XmlWriter& w) { write_chart_color(w, k.color); }), k.want);
}

std::string ref_xml(const DataRef& r, bool numeric, const ChartCacheLookup& cache = kNoCache) {
  return fragment([&](XmlWriter& w) { write_data_reference(w, r, cache, numeric); });
}

ChartCacheLookup lookup_of(std::string formula, std::vector<CachePoint> cells,
                           std::optional<std::string> code = std::nullopt) {
  ChartCacheLookup c;
  c.cache.emplace(std::move(formula), CachedSeriesData{std::move(cells), std::move(code)});
  return c;
}

CachePoint num(double v, std::string text) { return CachePoint{ChartValue{v}, std::move(text)}; }
CachePoint txt(std::string s) { return CachePoint{ChartValue{s}, s}; }
CachePoint blank() { return CachePoint{ChartValue{std::monostate{}}, ""}; }

TEST(WriteChartFormats, CategoryReferencesChooseTheirForm) {
  const DataRef ref = DataRefRef{"F", std::vector<ChartValue>{ChartValue{"stale"}}};
  EXPECT_EQ(ref_xml(ref, false, lookup_of("F", {num(1, "1"), blank(), num(2.5, "2.5")})),
            "<c:numRef><c:f>F</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"3\"/>"
            "<c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt idx=\"2\"><c:v>2.5</c:v></c:pt></c:numCache></c:numRef>");
  EXPECT_EQ(ref_xml(ref, false, lookup_of("F", {num(1, "1"), txt("x")})),
            "<c:strRef><c:f>F</c:f><c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt>"
            "<c:pt idx=\"1\"><c:v>x</c:v></c:pt></c:strCache></c:strRef>");
  // Without a lookup hit the kept cache; without either only the formula.
  EXPECT_THAT(ref_xml(ref, false), HasSubstr("<c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>stale</c:v>"));
  EXPECT_EQ(ref_xml(DataRefRef{"F", std::nullopt}, false), "<c:strRef><c:f>F</c:f></c:strRef>");
  EXPECT_EQ(ref_xml(ref, false, lookup_of("F", {blank()})),
            "<c:strRef><c:f>F</c:f><c:strCache><c:ptCount val=\"1\"/></c:strCache></c:strRef>");
}

TEST(WriteChartFormats, CategoryTextsThatOnlyReadAsNumbersStayTexts) {
  // Zip codes, zero-padded ids and trailing zeros would lose their digits in
  // a number cache.
  for (std::string text : {"007", "02139", "1.50", " 7 ", "+3", "1e3"}) {
    double v = text == "1e3" ? 1000 : std::stod(text);
    EXPECT_EQ(ref_xml(DataRefRef{"F", std::nullopt}, false, lookup_of("F", {num(v, text), num(2, "2")})),
              "<c:strRef><c:f>F</c:f><c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>" + text +
                  "</c:v></c:pt><c:pt idx=\"1\"><c:v>2</c:v></c:pt></c:strCache></c:strRef>")
        << text;
  }
  // Values are numbers whatever their texts.
  EXPECT_THAT(ref_xml(DataRefRef{"F", std::nullopt}, true, lookup_of("F", {num(7, "007")})),
              HasSubstr("<c:pt idx=\"0\"><c:v>7</c:v></c:pt>"));
}

TEST(WriteChartFormats, ValuesAndLiterals) {
  EXPECT_EQ(ref_xml(DataRefRef{"V", std::nullopt}, true, lookup_of("V", {txt("a"), num(3, "3")}, "0.0")),
            "<c:numRef><c:f>V</c:f><c:numCache><c:formatCode>0.0</c:formatCode><c:ptCount val=\"2\"/>"
            "<c:pt idx=\"1\"><c:v>3</c:v></c:pt></c:numCache></c:numRef>");
  EXPECT_EQ(ref_xml(DataRefLiteral{{ChartValue{"a"}, ChartValue{std::monostate{}}}}, false),
            "<c:strLit><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>a</c:v></c:pt></c:strLit>");
  EXPECT_EQ(ref_xml(DataRefLiteral{{ChartValue{1.0}}}, false),
            "<c:numLit><c:formatCode>General</c:formatCode><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>1</c:v>"
            "</c:pt></c:numLit>");
  EXPECT_EQ(ref_xml(DataRefLiteral{}, false), "<c:strLit><c:ptCount val=\"0\"/></c:strLit>");
}

// --- caches, series, labels, markers ---

TEST(WriteChartCache, PointsAndNumberTexts) {
  const std::vector<ChartValue> values = {ChartValue{1.0}, ChartValue{"t"}, ChartValue{std::monostate{}},
                                          ChartValue{2.5}};
  EXPECT_EQ(fragment([&](XmlWriter& w) { write_cache_points(w, true, "General", chart_value_text(values)); }),
            "<c:formatCode>General</c:formatCode><c:ptCount val=\"4\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt>"
            "<c:pt idx=\"3\"><c:v>2.5</c:v></c:pt>");
  EXPECT_EQ(fragment([&](XmlWriter& w) {
              write_cache_points(w, false, "General", std::vector<CachePoint>{txt("a"), txt(""), blank()});
            }),
            "<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt idx=\"1\"><c:v></c:v></c:pt>");
  const std::vector<ChartValue> numbers = {ChartValue{3.0}, ChartValue{-0.0}, ChartValue{1e15}, ChartValue{0.1}};
  EXPECT_EQ(fragment([&](XmlWriter& w) { write_cache_points(w, true, "General", chart_value_text(numbers)); }),
            "<c:formatCode>General</c:formatCode><c:ptCount val=\"4\"/><c:pt idx=\"0\"><c:v>3</c:v></c:pt>"
            "<c:pt idx=\"1\"><c:v>0</c:v></c:pt><c:pt idx=\"2\"><c:v>1000000000000000</c:v></c:pt>"
            "<c:pt idx=\"3\"><c:v>0.1</c:v></c:pt>");
}

TEST(WriteChartLayout, ClampedAndRoundedFractions) {
  EXPECT_EQ(fragment([](XmlWriter& w) { write_manual_layout(w, ManualLayout{-0.5, 1.7, std::nullopt, 0.1234567}, true); }),
            "<c:layout><c:manualLayout><c:layoutTarget val=\"inner\"/><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/>"
            "<c:hMode val=\"edge\"/><c:x val=\"0\"/><c:y val=\"1\"/><c:h val=\"0.123457\"/></c:manualLayout>"
            "</c:layout>");
  EXPECT_EQ(fragment([](XmlWriter& w) { write_manual_layout(w, std::nullopt, true); }), "<c:layout/>");
  EXPECT_EQ(chart_layout_fraction(std::nan("")), 0);
  EXPECT_EQ(chart_layout_fraction(0.0000005), 0.000001);
}

std::string series_xml(const Chart& c) {
  const std::string out = written(c);
  const auto from = out.find("<c:ser>");
  const auto to = out.rfind("</c:ser>");
  return from == std::string::npos ? "" : out.substr(from, to + 8 - from);
}

TEST(WriteChartSeries, BarSeriesAndPoints) {
  Series s = series_of();
  s.name = TextSourceLiteral{"North"};
  s.fill = ChartFillSolid{Rgb{0x11, 0x22, 0x33}};
  s.data_points = {DataPoint{.idx = 2, .fill = ChartFillNone{}, .line = LineFormat{.width = 1}}};
  s.error_bars = {ErrorBars{.direction = ErrorBarDirection::x, .amount = ErrorStdErr{}},
                  ErrorBars{.bar_type = ErrorBarType::plus, .amount = ErrorFixed{1.5}}};
  s.smooth = true;
  EXPECT_EQ(series_xml(chart_of(BarChart{}, {s})),
            "<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/><c:tx><c:v>North</c:v></c:tx><c:spPr><a:solidFill>"
            "<a:srgbClr val=\"112233\"/></a:solidFill></c:spPr><c:invertIfNegative val=\"0\"/><c:dPt>"
            "<c:idx val=\"2\"/><c:invertIfNegative val=\"0\"/><c:spPr><a:noFill/><a:ln w=\"1\"/></c:spPr></c:dPt>"
            "<c:errBars><c:errBarType val=\"plus\"/><c:errValType val=\"fixedVal\"/><c:noEndCap val=\"0\"/>"
            "<c:val val=\"1.5\"/></c:errBars><c:val><c:numLit><c:formatCode>General</c:formatCode>"
            "<c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numLit></c:val></c:ser>");
}

TEST(WriteChartSeries, IndicesCountInTheWholeChart) {
  const std::string out = written(chart_of(ComboChart{}, {series_of(LineChart{}), series_of(BarChart{})}));
  EXPECT_THAT(out, HasSubstr("<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>"
                             "<c:varyColors val=\"0\"/><c:ser><c:idx val=\"1\"/><c:order val=\"1\"/>"));
}

// A series keeps the file's index (its automatic colour follows it) unless
// two series would share one; the order stays their place.
TEST(WriteChartSeries, KeptIndicesAreWrittenUnlessTheyRepeat) {
  Series a = series_of(), b = series_of();
  a.idx = 4;
  b.idx = 2;
  const std::string kept = written(chart_of(BarChart{}, {a, b}));
  EXPECT_THAT(kept, HasSubstr("<c:ser><c:idx val=\"4\"/><c:order val=\"0\"/>"));
  EXPECT_THAT(kept, HasSubstr("<c:ser><c:idx val=\"2\"/><c:order val=\"1\"/>"));
  auto back = read_chart(kept, "/ppt/charts/chart1.xml");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->chart.series.size(), 2u);
  EXPECT_EQ(back->chart.series[0].idx, 4u);
  EXPECT_EQ(back->chart.series[1].idx, 2u);
  b.idx = std::nullopt;
  a.idx = 1;  // the second series' place
  const std::string clash = written(chart_of(BarChart{}, {a, b}));
  EXPECT_THAT(clash, HasSubstr("<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/>"));
  EXPECT_THAT(clash, HasSubstr("<c:ser><c:idx val=\"1\"/><c:order val=\"1\"/>"));
}

TEST(WriteChartSeries, MarkersAndSmoothing) {
  // A line group without markers hides the marker of each series without one.
  EXPECT_THAT(series_xml(chart_of(LineChart{BarGrouping::standard, false}, {series_of()})),
              HasSubstr("<c:order val=\"0\"/><c:marker><c:symbol val=\"none\"/></c:marker><c:val>"));
  EXPECT_THAT(series_xml(chart_of(LineChart{BarGrouping::standard, true}, {series_of()})),
              HasSubstr("<c:order val=\"0\"/><c:val>"));
  EXPECT_THAT(series_xml(chart_of(LineChart{}, {series_of()})), HasSubstr("</c:val><c:smooth val=\"0\"/></c:ser>"));
  struct Case {
    ScatterStyle style;
    std::optional<bool> smooth;
    std::string want;
  };
  for (const Case& k : std::vector<Case>{
           {ScatterStyle::marker, true, "<c:spPr><a:ln><a:noFill/></a:ln></c:spPr><c:yVal>"},
           {ScatterStyle::marker, true, "<c:smooth val=\"0\"/>"},
           {ScatterStyle::smooth, std::nullopt, "<c:marker><c:symbol val=\"none\"/></c:marker>"},
           {ScatterStyle::smooth, std::nullopt, "<c:smooth val=\"1\"/>"},
           {ScatterStyle::smoothMarker, false, "<c:smooth val=\"0\"/>"},
           {ScatterStyle::line, std::nullopt, "<c:smooth val=\"0\"/>"},
           {ScatterStyle::lineMarker, true, "<c:order val=\"0\"/><c:yVal>"},
       }) {
    Series s = series_of();
    s.smooth = k.smooth;
    EXPECT_THAT(series_xml(chart_of(ScatterChart{k.style}, {s})), HasSubstr(k.want)) << k.want;
  }
  const Marker m{MarkerSymbol::diamond, 1, ChartFillSolid{ColorAuto{}}, std::nullopt};
  EXPECT_EQ(fragment([&](XmlWriter& w) { write_marker(w, m); }),
            "<c:marker><c:symbol val=\"diamond\"/><c:size val=\"2\"/><c:spPr><a:solidFill><a:schemeClr val=\"tx1\"/>"
            "</a:solidFill></c:spPr></c:marker>");
  EXPECT_THAT(fragment([&](XmlWriter& w) { write_marker(w, Marker{MarkerSymbol::auto_, 200}); }),
              HasSubstr("<c:symbol val=\"auto\"/><c:size val=\"72\"/>"));
}

TEST(WriteChartSeries, TrendlinesAndErrorBarsByGroup) {
  struct Case {
    TrendlineKind kind;
    std::string want;
  };
  for (const Case& k : std::vector<Case>{
           {TrendPolynomial{0}, "<c:trendlineType val=\"poly\"/><c:order val=\"2\"/><c:dispRSqr val=\"0\"/>"},
           {TrendPolynomial{9}, "<c:order val=\"6\"/>"},
           {TrendMovingAverage{1000}, "<c:trendlineType val=\"movingAvg\"/><c:period val=\"255\"/>"},
           {TrendMovingAverage{0}, "<c:period val=\"2\"/>"},
           {TrendExponential{}, "<c:trendline><c:name>fit</c:name><c:trendlineType val=\"exp\"/>"
                                "<c:dispRSqr val=\"0\"/><c:dispEq val=\"1\"/></c:trendline>"},
       }) {
    Series s = series_of();
    s.trendline = Trendline{k.kind, "fit", true, false, std::nullopt};
    EXPECT_THAT(series_xml(chart_of(LineChart{}, {s})), HasSubstr(k.want)) << k.want;
  }
  Series s = series_of();
  s.trendline = Trendline{TrendLinear{}};
  s.error_bars = {ErrorBars{.direction = ErrorBarDirection::x, .amount = ErrorPercentage{5}},
                  ErrorBars{.amount = ErrorStdDev{1}}, ErrorBars{.amount = ErrorStdErr{}}};
  const std::string scatter = series_xml(chart_of(ScatterChart{}, {s}));
  EXPECT_EQ(count(scatter, "<c:errBars>"), 2u);
  EXPECT_THAT(scatter, HasSubstr("<c:errBars><c:errDir val=\"x\"/><c:errBarType val=\"both\"/>"
                                 "<c:errValType val=\"percentage\"/><c:noEndCap val=\"0\"/><c:val val=\"5\"/>"
                                 "</c:errBars><c:errBars><c:errDir val=\"y\"/>"));
  EXPECT_EQ(count(series_xml(chart_of(BarChart{}, {s})), "<c:errBars>"), 1u);
  EXPECT_THAT(series_xml(chart_of(BarChart{}, {s})), HasSubstr("<c:errBars><c:errBarType val=\"both\"/>"
                                                               "<c:errValType val=\"stdDev\"/>"));
  for (ChartKind pie : {ChartKind{PieChart{}}, ChartKind{DoughnutChart{}}}) {
    Series p = s;
    p.data_points = {DataPoint{.idx = 0}};
    const std::string out = series_xml(chart_of(pie, {p}));
    EXPECT_THAT(out, Not(HasSubstr("c:trendline")));
    EXPECT_THAT(out, Not(HasSubstr("c:errBars")));
    EXPECT_THAT(out, HasSubstr("<c:dPt><c:idx val=\"0\"/><c:bubble3D val=\"0\"/></c:dPt>"));
  }
  Series custom = series_of();
  custom.error_bars = {ErrorBars{.amount = ErrorCustom{std::nullopt, DataRefLiteral{{ChartValue{2.0}}}}}};
  EXPECT_THAT(series_xml(chart_of(BarChart{}, {custom})),
              HasSubstr("<c:errValType val=\"cust\"/><c:noEndCap val=\"0\"/><c:minus><c:numLit>"));
}

TEST(WriteChartSeries, NameReferenceJoinsTheLookupTexts) {
  Chart c = chart_of(BarChart{}, {series_of()});
  c.series[0].name = TextSourceRef{"Sheet1!$B$1:$C$1", "Stale"};
  ChartCacheLookup cache = lookup_of("Sheet1!$B$1:$C$1", {txt("North"), txt(""), txt("East")});
  EXPECT_THAT(written(c, cache), HasSubstr("<c:tx><c:strRef><c:f>Sheet1!$B$1:$C$1</c:f><c:strCache>"
                                           "<c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>North East</c:v></c:pt>"
                                           "</c:strCache></c:strRef></c:tx>"));
  EXPECT_THAT(written(c), HasSubstr("<c:v>Stale</c:v>"));
}

TEST(WriteChartLabels, PointLabelsAndRange) {
  DataLabels labels;
  labels.show_value = true;
  labels.leader_lines = true;
  labels.show_range = true;
  labels.position = LabelPosition::insideBase;
  labels.points = {PointLabel{.idx = 3, .delete_label = true, .show_value = true},
                   PointLabel{.idx = 1, .show_category = true, .position = LabelPosition::center,
                              .number_format = "0%"}};
  EXPECT_EQ(fragment([&](XmlWriter& w) { write_data_labels(w, labels); }),
            "<c:dLbls><c:dLbl><c:idx val=\"3\"/><c:delete val=\"1\"/></c:dLbl><c:dLbl><c:idx val=\"1\"/><c:layout/>"
            "<c:numFmt formatCode=\"0%\" sourceLinked=\"0\"/><c:dLblPos val=\"ctr\"/><c:showLegendKey val=\"0\"/>"
            "<c:showVal val=\"0\"/><c:showCatName val=\"1\"/><c:showSerName val=\"0\"/><c:showPercent val=\"0\"/>"
            "<c:showBubbleSize val=\"0\"/></c:dLbl><c:dLblPos val=\"inBase\"/><c:showLegendKey val=\"0\"/>"
            "<c:showVal val=\"1\"/><c:showCatName val=\"0\"/><c:showSerName val=\"0\"/><c:showPercent val=\"0\"/>"
            "<c:showBubbleSize val=\"0\"/><c:showLeaderLines val=\"1\"/><c:extLst><c:ext "
            "uri=\"{CE6537A1-D6FC-4f65-9D91-7224C49458BB}\" "
            "xmlns:c15=\"http://schemas.microsoft.com/office/drawing/2012/chart\"><c15:showDataLabelsRange "
            "val=\"1\"/></c:ext></c:extLst></c:dLbls>");

  // Chart-level labels are repeated in every group, only when they show something.
  Chart c = chart_of(ComboChart{}, {series_of(LineChart{}), series_of(BarChart{})});
  EXPECT_THAT(written(c), Not(HasSubstr("c:dLbls")));
  c.data_labels.points = {PointLabel{.idx = 0, .delete_label = true}};
  EXPECT_EQ(count(written(c), "<c:dLbls>"), 2u);

  Series s = series_of();
  s.data_labels = DataLabels{.range = DataRefRef{"Sheet1!$D$2:$D$3", std::vector<ChartValue>{ChartValue{"a"},
                                                                                          ChartValue{""}}}};
  EXPECT_THAT(series_xml(chart_of(BarChart{}, {s})),
              HasSubstr("</c:val><c:extLst><c:ext uri=\"{02D57815-91ED-43cb-92C2-25804820EDAC}\" "
                        "xmlns:c15=\"http://schemas.microsoft.com/office/drawing/2012/chart\"><c15:datalabelsRange>"
                        "<c15:f>Sheet1!$D$2:$D$3</c15:f><c15:dlblRangeCache><c:ptCount val=\"2\"/><c:pt idx=\"0\">"
                        "<c:v>a</c:v></c:pt></c15:dlblRangeCache></c15:datalabelsRange></c:ext></c:extLst></c:ser>"));
}

TEST(WriteChartSeries, CategoriesFromTheSeriesElseTheChart) {
  Chart c = chart_of(BarChart{}, {series_of(), series_of()});
  c.categories = DataRefLiteral{{ChartValue{"Q1"}}};
  c.series[1].categories = DataRefLiteral{{ChartValue{"own"}}};
  const std::string out = written(c);
  EXPECT_THAT(out, HasSubstr("<c:cat><c:strLit><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>Q1</c:v>"));
  EXPECT_THAT(out, HasSubstr("<c:cat><c:strLit><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>own</c:v>"));
  c.kind = ScatterChart{};
  EXPECT_THAT(written(c), HasSubstr("<c:xVal><c:strLit>"));
}

}  // namespace
}  // namespace dravo::ooxml
