// Generated charts of every kind, grouping and option come back from the
// reader as written (each chart is already in the reader's normal form),
// every written part is valid against the chart schema, and every chart of
// the shared corpus keeps its model through a write and a read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/testing/run_command.hpp"
#include "ooxml/chart/chart_json.hpp"
#include "ooxml/chart/read_chart.hpp"
#include "ooxml/chart/write_chart.hpp"
#include "ooxml/package/read_package.hpp"

namespace dravo::ooxml {
namespace {

namespace fs = std::filesystem;

// Fixed at compile time by the DRAVO_SHARED_DIR macro; the corpus packages and the schema files
// are both looked up below this folder, so tests that use them need it to be present at run time.
const fs::path kShared = fs::path(DRAVO_SHARED_DIR);
// A default-built lookup. The tests expect the caches in a written part to be the ones the chart
// model carries, which is what the series writer falls back to when a lookup gives no cells.
const ChartCacheLookup kNoCache{};

// Column 0 is sheet column B, since A holds the categories: column 5 gives Sheet1!$G$2:$G$4. The
// letter is a single character, so column may go up to 24, which is Z. The range spans three rows,
// which is why most caches passed in hold three values.
DataRef values_ref(int column, std::vector<ChartValue> cache) {
  const std::string letter(1, static_cast<char>('B' + column));
  return DataRefRef{"Sheet1!$" + letter + "$2:$" + letter + "$4", std::move(cache)};
}

std::vector<ChartValue> numbers(std::initializer_list<double> v) {
  std::vector<ChartValue> out;
  for (double d : v) out.push_back(ChartValue{d});
  return out;
}

// The three values cover a fraction, a negative number and one large enough to test how number
// text is formed. The name points at the header cell above the values: column 0 refers to
// Sheet1!$B$1 with the cached text "Series 0".
Series plain_series(int column) {
  Series s{.values = values_ref(column, numbers({1.5, -2, 1e15}))};
  s.name = TextSourceRef{"Sheet1!$" + std::string(1, static_cast<char>('B' + column)) + "$1", "Series " +
                                                                                                 std::to_string(column)};
  return s;
}

// The empty string and the missing value are different things here. In a text cache
// write_cache_points writes a point with no text for the first and no point at all for the second,
// so a mix-up of the two changes the result.
DataRef categories() {
  return DataRefRef{"Sheet1!$A$2:$A$4", std::vector<ChartValue>{ChartValue{"North"}, ChartValue{""},
                                                                 ChartValue{std::monostate{}}}};
}

// Puts the series in columns B, C and so on, with one set of categories shared at chart level, so
// a caller changes just what its case is about. Cases that need another number of series pass it
// in.
Chart base_chart(ChartKind kind, int series = 2) {
  Chart c;
  c.kind = std::move(kind);
  for (int i = 0; i < series; ++i) c.series.push_back(plain_series(i));
  c.categories = categories();
  c.legend = Legend{};
  return c;
}

TextFormat rich_format() {
  return TextFormat{.font = "Arial", .size = 10.5, .bold = true, .italic = false,
                    .color = ColorTheme{ThemeColorSlot::accent1, 0.4}, .rotation = -30};
}

// Pairs labels for the whole series with two exceptions for single points, one that removes its
// label and one that has settings of its own. Points 1 and 2 are listed while point 0 follows the
// series.
DataLabels labels_with_points() {
  DataLabels d;
  d.show_value = true;
  d.show_category = true;
  d.position = LabelPosition::outsideEnd;
  d.number_format = "0.0";
  d.text_format = TextFormat{.size = 9};
  // A deleted label carries nothing but its index, because write_point_label stops after the
  // delete flag; a further setting here would not reach the part and could not be read back.
  d.points = {PointLabel{.idx = 1, .delete_label = true},
              PointLabel{.idx = 2, .show_series = true, .show_range = true, .position = LabelPosition::center,
                         .number_format = "0%", .layout = ManualLayout{0.25, 0.5, std::nullopt, std::nullopt}}};
  return d;
}

// Charts in the reader's normal form: what the reader gives back for them is
// exactly what was written.
std::vector<std::pair<std::string, Chart>> generated_charts() {
  std::vector<std::pair<std::string, Chart>> out;
  // Names serve just to mark failures and repeat freely: all six bar charts are called "bar".
  // Charts are taken by value and moved on, so a case can hand over its local chart.
  auto add = [&](std::string name, Chart c) { out.emplace_back(std::move(name), std::move(c)); };

  for (BarDirection d : {BarDirection::column, BarDirection::bar})
    for (BarGrouping g : {BarGrouping::clustered, BarGrouping::stacked, BarGrouping::percentStacked}) {
      Chart c = base_chart(BarChart{d, g});
      c.gap_width = 80;
      // Stacked bars have to overlap fully, or the pieces of one stack would stand side by side;
      // the clustered ones take a negative overlap, which leaves a gap and tests the sign.
      if (g == BarGrouping::clustered) c.overlap = -20;
      else c.overlap = 100;
      add("bar", std::move(c));
    }
  // Line and area charts share the grouping type of bars, but start from standard instead of
  // clustered. Three groupings with markers on and off give six line charts, and three area charts
  // come from the outer loop.
  for (BarGrouping g : {BarGrouping::standard, BarGrouping::stacked, BarGrouping::percentStacked}) {
    for (bool markers : {false, true}) {
      Chart c = base_chart(LineChart{g, markers});
      // Just one series gets a marker of its own, so the other shows that automatic markers come
      // back as unset. With markers off, write_chart_series writes a default marker for each
      // series, and the model read back must still equal one without series markers.
      if (markers) c.series[1].marker = Marker{MarkerSymbol::triangle, 7, ChartFillSolid{Rgb{1, 2, 3}},
                                               LineFormat{.color = ColorTheme{ThemeColorSlot::dark1, 0}}};
      // The other series leaves smooth unset, which the writer puts out as false, so both values
      // of the element occur in one chart.
      c.series[0].smooth = true;
      add("line", std::move(c));
    }
    add("area", base_chart(AreaChart{g}));
  }
  {
    Chart c = base_chart(LineChart{BarGrouping::standard, true});
    c.high_low_lines = LineFormat{.color = Rgb{0, 0, 0}, .width = 3175};
    // Just the up bars have a format; the missing one for the down bars has to stay missing
    // instead of turning into an empty format.
    c.up_down_bars = UpDownBars{.gap_width = 200, .up = ShapeFormat{.fill = AreaFillSolid{Rgb{255, 255, 255}}},
                                .down = std::nullopt};
    add("line with bars", std::move(c));
  }
  {
    Chart c = base_chart(PieChart{}, 1);
    c.vary_colors = true;
    c.first_slice_angle = 90;
    // Formatted points are sparse: point 1 has no entry and must not gain one. The second entry
    // asks for no line, which is a setting in its own right and not the same as leaving the line
    // unset.
    c.series[0].data_points = {DataPoint{.idx = 0, .fill = ChartFillSolid{ColorTheme{ThemeColorSlot::accent3, -0.25}}},
                               DataPoint{.idx = 2, .line = LineFormat{.none = true}}};
    c.series[0].data_labels = labels_with_points();
    c.title = ChartTitle{};  // the automatic title of a one-series chart
    c.axes = default_chart_axes();
    add("pie", std::move(c));
  }
  {
    Chart c = base_chart(DoughnutChart{}, 2);
    c.hole_size = 75;
    c.first_slice_angle = 10;
    // These labels belong to the chart and not to a series, unlike those of the pie above, so the
    // two cases cover both places a label set can live.
    c.data_labels.show_percent = true;
    c.data_labels.leader_lines = true;
    add("doughnut", std::move(c));
  }
  for (ScatterStyle st : {ScatterStyle::marker, ScatterStyle::lineMarker, ScatterStyle::line,
                          ScatterStyle::smoothMarker, ScatterStyle::smooth}) {
    Chart c = base_chart(ScatterChart{st});
    // Scatter charts need numbers here, as the writer puts the shared categories into c:xVal; the
    // text categories from base_chart are replaced.
    c.categories = DataRefRef{"Sheet1!$A$2:$A$4", numbers({0.7, 1.8, 2.6})};
    // One bar for each direction, x before y. The writer keeps this order for scatter charts and
    // writes no more than two, so a third entry would be lost.
    c.series[0].error_bars = {
        ErrorBars{.direction = ErrorBarDirection::x, .bar_type = ErrorBarType::plus, .amount = ErrorFixed{0.5}},
        ErrorBars{.direction = ErrorBarDirection::y, .amount = ErrorPercentage{5}, .no_end_cap = true,
                  .line = LineFormat{.dash = ChartLineDash::dash}}};
    // The order has to lie within 2 to 6, the range write_trendline clamps to: 3 survives, while 8
    // would come back as 6 and fail the comparison.
    c.series[1].trendline = Trendline{TrendPolynomial{3}, "fit", true, true, LineFormat{.width = 12700}};
    // In the marker style the line stays unset, so the writer puts out an explicit "no line" for
    // the series, and the chart is expected back without a line of its own.
    if (st != ScatterStyle::marker) c.series[1].line = LineFormat{.color = Rgb{9, 9, 9}};
    add("scatter", std::move(c));
  }
  {
    // Combo with a secondary axis, trendlines, error bars and labels.
    Chart c = base_chart(ComboChart{}, 3);
    // In a combo each series names its own kind, and the writer sorts them into groups. Here that
    // makes one bar series, one line series and one line series on the secondary axis.
    c.series[0].kind = BarChart{BarDirection::column, BarGrouping::clustered};
    c.series[1].kind = LineChart{BarGrouping::standard, true};
    c.series[2].kind = LineChart{BarGrouping::standard, true};
    c.series[2].axis = AxisGroup::secondary;
    c.series[0].trendline = Trendline{TrendMovingAverage{4}};
    // The plus side refers to cells in column G and the minus side is a literal list, so both
    // forms of a data reference pass through the custom amounts. For series outside scatter charts
    // the writer looks just for a y error bar and writes it without a direction.
    c.series[0].error_bars = {ErrorBars{.amount = ErrorCustom{values_ref(5, numbers({1, 2, 3})),
                                                              DataRefLiteral{numbers({0.5})}}}};
    c.series[0].fill = ChartFillNone{};
    c.series[0].data_points = {DataPoint{.idx = 1, .fill = ChartFillSolid{Rgb{10, 20, 30}}}};
    c.series[1].data_labels = labels_with_points();
    // The gap in the middle tests positions: write_label_range counts three points but writes just
    // 0 and 2, and the reader has to put the blank back between "a" and "c".
    c.series[1].data_labels->range = DataRefRef{"Sheet1!$F$2:$F$4", std::vector<ChartValue>{
                                                                      ChartValue{"a"}, ChartValue{std::monostate{}},
                                                                      ChartValue{"c"}}};
    c.axes.second_val = Axis{.title = ChartTitle{.text = TextSourceRef{"Sheet1!$H$1", "Right"}},
                             .crosses = CrossesMax{}, .major_gridlines = false};
    c.data_labels.show_value = true;
    add("combo", std::move(c));
  }
  {
    // Layouts, fills, titles and axes with every setting.
    Chart c = base_chart(BarChart{BarDirection::column, BarGrouping::clustered});
    c.title = ChartTitle{.text = TextSourceLiteral{"Sales\nby region"}, .overlay = true,
                         .text_format = rich_format(), .layout = ManualLayout{0.1, 0.02, std::nullopt, std::nullopt}};
    c.style = 17;
    c.rounded_corners = true;
    c.plot_visible_only = false;
    c.display_blanks_as = DisplayBlanksAs::zero;
    // Six decimals are the finest step chart_layout_fraction keeps, so 0.123457 comes back
    // unchanged, while 0.1234567 would come back as 0.123457 and no longer match.
    c.plot_layout = ManualLayout{0.123457, 0.2, 0.7, 0.654321};
    c.legend = Legend{LegendPosition::bottom, true};
    // A width without a height: the two are optional one by one, and write_manual_layout has to
    // leave out just the missing one.
    c.legend_layout = ManualLayout{0.5, 0.9, 0.3, std::nullopt};
    c.legend_text_format = TextFormat{.italic = true};
    c.text_format = TextFormat{.font = "Calibri", .size = 12};
    c.chart_area = ShapeFormat{.fill = AreaFillGradient{{{0, Rgb{255, 0, 0}}, {0.5, ColorTheme{ThemeColorSlot::light1, -0.5}},
                                                         {1, ColorTheme{ThemeColorSlot::dark2, 0}}},
                                                        45, false},
                               .line = LineFormat{.color = Rgb{0, 0, 0}},
                               .shadow = true};
    c.plot_area = ShapeFormat{.fill = AreaFillGradient{{{0.25, Rgb{1, 1, 1}}, {0.75, Rgb{2, 2, 2}}}, 0, true}};
    // Neighbouring flags differ in value, so a writer or reader that swaps two of them shows up in
    // the comparison.
    c.data_table = DataTable{.horizontal = false, .vertical = true, .outline = false, .keys = true,
                             .text_format = TextFormat{.size = 8}};
    c.axes.cat = Axis{.title = ChartTitle{.text = TextSourceRef{"Sheet1!$A$1", "Region"}},
                      .number_format = "@", .reverse = true, .tick_labels = TickLabelPosition::high,
                      .deleted = false, .text_format = TextFormat{.rotation = 45},
                      .line = LineFormat{.width = 9525, .dash = ChartLineDash::sysDot}};
    c.axes.val = Axis{.title = ChartTitle{.text = TextSourceLiteral{"Amount"}},
                      .min = -5, .max = 1e15, .major_unit = 2.5, .minor_unit = 0.5, .log_base = 10,
                      .crosses = CrossesAt{3.5}, .major_gridlines = true, .minor_gridlines = true,
                      .tick_labels = TickLabelPosition::none};
    c.series[0].name = TextSourceLiteral{"Literal name"};
    // Categories of their own in every series stay with the series.
    c.categories.reset();
    c.series[0].categories = categories();
    // Categories typed into the part, next to the cell reference of the first series, so that both
    // forms are covered as categories owned by a series.
    c.series[1].categories = DataRefLiteral{{ChartValue{"x"}, ChartValue{"y"}, ChartValue{"z"}}};
    c.series[1].values = DataRefLiteral{numbers({0.1, 0.2, 0.3})};
    add("dressed", std::move(c));
  }
  // No series, categories or legend at all: the writer must still produce a part that reads back
  // and, in the schema test, validates.
  add("empty", Chart{.kind = BarChart{BarDirection::column, BarGrouping::clustered}});
  return out;
}

// Copies the bytes, so the text outlives the temporary that write_chart returns.
std::string as_text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Checks each chart twice. The JSON forms compare the models and give a readable difference;
// writing the chart again and comparing the text also catches what the JSON form leaves out.
TEST(ChartWriteRoundTrip, GeneratedChartsReadBackAsWritten) {
  for (const auto& [name, chart] : generated_charts()) {
    const std::string xml = as_text(write_chart(chart, kNoCache));
    auto back = read_chart(xml, "/ppt/charts/chart1.xml");
    // Stops the test on a failed read, since the lines below use the result. The message after
    // each check is built on failure alone, so notes.front() is not reached with an empty list.
    ASSERT_TRUE(back) << name << ": " << package_error_message(back.error());
    EXPECT_TRUE(back->notes.empty()) << name << ": " << back->notes.front();
    EXPECT_EQ(chart_to_json(back->chart), chart_to_json(chart)) << name << "\n" << xml;
    EXPECT_EQ(as_text(write_chart(back->chart, kNoCache)), xml) << name;
  }
}

// Reads in binary mode, as packages are zip files and a text mode may change bytes. A file that
// can't be opened gives an empty string and no error.
std::string load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr std::string_view kChartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

// Every chart part of the shared corpus that reads, in file and part order.
std::vector<Chart> corpus_charts() {
  std::vector<fs::path> files;
  // A missing corpus folder throws here, so the tests fail instead of running on nothing. The
  // iterator gives files in no set order; they are sorted so that the index in a failure message
  // means the same chart on each run.
  for (const auto& e : fs::directory_iterator(kShared / "corpus" / "pptx")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Chart> out;
  for (const fs::path& file : files) {
    const std::string bytes = load(file);
    auto pkg = read_package(as_bytes(bytes));
    // Packages and charts that can't be read are passed over: these tests are about writing what
    // was read.
    if (!pkg) continue;
    for (const Part& p : pkg->parts)
      if (p.content_type == kChartType)
        if (auto r = read_chart(p.data, p.name.view())) out.push_back(std::move(r->chart));
  }
  return out;
}

// Gives each test a scratch folder. The process id in its name keeps test processes that run side
// by side apart, and TearDown also runs after a failed check, so nothing is left behind.
class ChartSchema : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dravo-chart-schema-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ChartSchema, EveryWrittenPartIsValid) {
  std::string files;
  int n = 0;
  // Writes one part to a numbered file and adds its quoted path to the command line. The stream is
  // a temporary, so the file is closed and complete when the statement ends, well before xmllint
  // opens it.
  auto save = [&](const std::string& xml) {
    const fs::path p = dir_ / ("chart" + std::to_string(++n) + ".xml");
    std::ofstream(p, std::ios::binary) << xml;
    files += " '" + p.string() + "'";
  };
  for (const auto& [name, chart] : generated_charts()) {
    // Each chart is written with the options and without them, because they change which elements
    // the part holds and both forms have to be valid.
    save(as_text(write_chart(chart, kNoCache, {.external_data_id = "rId1", .no_fill_chart_area = true})));
    save(as_text(write_chart(chart, kNoCache)));
  }
  save(as_text(write_chart(Chart{.kind = UnsupportedChart{"radarChart", ""}}, kNoCache)));
  // And every supported chart of the corpus, as read.
  for (const Chart& chart : corpus_charts())
    if (!std::holds_alternative<UnsupportedChart>(chart.kind)) save(as_text(write_chart(chart, kNoCache)));
  const std::string schema = (kShared / "ooxml-schemas" / "dml-chart.xsd").string();
  // One call checks all files. The redirect brings the error output into the report, which is
  // where xmllint names the file and element at fault; one invalid file is enough for a nonzero
  // exit code.
  auto [rc, report] = testing::run_command("xmllint --noout --schema '" + schema + "'" + files + " 2>&1");
  EXPECT_EQ(rc, 0) << report;
}

TEST(ChartWriteRoundTrip, CorpusChartsKeepTheirModel) {
  const std::vector<Chart> charts = corpus_charts();
  // Without this check an empty list would skip the loop and the test would pass with nothing
  // compared. Charts of unsupported kinds stay in the list here and have to keep their model as
  // well.
  EXPECT_FALSE(charts.empty());
  for (std::size_t i = 0; i < charts.size(); ++i) {
    const std::string xml = as_text(write_chart(charts[i], kNoCache));
    auto again = read_chart(xml, "/ppt/charts/chart1.xml");
    ASSERT_TRUE(again) << "corpus chart " << i;
    EXPECT_EQ(chart_to_json(again->chart), chart_to_json(charts[i])) << "corpus chart " << i << "\n" << xml;
    // The JSON form leaves out chart-wide labels that show nothing; the part
    // keeps them (pies hold their leader lines there).
    EXPECT_TRUE(again->chart.data_labels == charts[i].data_labels) << "corpus chart " << i << "\n" << xml;
  }
}

// Occurrences of `what` in `text`.
std::size_t occurrences(std::string_view text, std::string_view what) {
  // Matches don't overlap, as the search goes on behind each hit: "aa" occurs once in "aaa". The
  // searched text must not be empty, or the position would never advance.
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The date formats of the date axes of a chart part, in order.
std::vector<std::string> date_axis_formats(std::string_view xml) {
  std::vector<std::string> out;
  for (auto at = xml.find("<c:dateAx>"); at != std::string_view::npos; at = xml.find("<c:dateAx>", at + 1)) {
    // Cuts out one axis up to its end tag, so that a format belonging to a later axis is not taken
    // for this one.
    const std::string_view axis = xml.substr(at, xml.find("</c:dateAx>", at) - at);
    const auto f = axis.find("formatCode=\"");
    if (f == std::string_view::npos) continue;
    // The offset 12 is the length of formatCode=" with its quote. The code is returned as it
    // stands in the XML, escapes included, which lets the caller search for it in written XML
    // directly.
    const std::string_view code = axis.substr(f + 12, axis.find('"', f + 12) - f - 12);
    // "General" says nothing about dates, so there is no date format to keep.
    if (code != "General") out.emplace_back(code);
  }
  return out;
}

// Every chart part of the corpus written again invents no empty point, and
// each of its date axes keeps its date format (written on the category axis
// it becomes).
TEST(ChartWriteRoundTrip, CorpusChartsGainNoEmptyPointsAndKeepTheirDateFormats) {
  const fs::path corpus = kShared / "corpus" / "pptx";
  ASSERT_TRUE(fs::is_directory(corpus)) << "needs the shared corpus at " << corpus.string();
  std::size_t date_axes = 0;
  for (const auto& e : fs::directory_iterator(corpus)) {
    const std::string bytes = load(e.path());
    auto pkg = read_package(as_bytes(bytes));
    if (!pkg) continue;
    for (const Part& p : pkg->parts) {
      if (p.content_type != kChartType) continue;
      auto r = read_chart(p.data, p.name.view());
      if (!r || std::holds_alternative<UnsupportedChart>(r->chart.kind)) continue;
      const std::string_view in(reinterpret_cast<const char*>(p.data.data()), p.data.size());
      const std::string out = as_text(write_chart(r->chart, kNoCache));
      const std::string where = e.path().filename().string() + " " + std::string(p.name.view());
      // Empty points in the input may use either spelling, so both are counted. The check is "no
      // more than", since a chart may lose empty points on the way but not gain any.
      EXPECT_LE(occurrences(out, "<c:v></c:v>"), occurrences(in, "<c:v></c:v>") + occurrences(in, "<c:v/>")) << where;
      for (const std::string& code : date_axis_formats(in)) {
        ++date_axes;
        // Searches for the exact text, so the order of the attributes and the unlinked flag are
        // part of what is checked.
        EXPECT_NE(out.find("<c:numFmt formatCode=\"" + code + "\" sourceLinked=\"0\"/>"), std::string::npos)
            << where << ": " << code;
      }
    }
  }
  // Makes sure the loop met at least one date axis with a format; otherwise the check above would
  // have proved nothing.
  EXPECT_GT(date_axes, 0u);
}

}  // namespace
}  // namespace dravo::ooxml
