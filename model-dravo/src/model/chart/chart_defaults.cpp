/*
 * Builds new charts and keeps a chart's series in step with its data grid. The centre is
 * build_chart, which pads the grid, matches the number of chart series to it and rewrites their
 * cell references. Both new_chart and replace_chart_data put the data in place and drop the
 * workbook before calling it; code that changes the grid directly has to call it afterwards. The
 * limits are checked by a separate function that changes nothing.
 */
#include "model/chart/chart_defaults.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dravo {

namespace {

constexpr std::string_view kSheet = "Sheet1";

ChartSeriesData series_data(std::string name, std::initializer_list<double> values) {
  ChartSeriesData s;
  s.name = std::move(name);
  for (double v : values) s.values.emplace_back(v);
  return s;
}

DataRef cell_ref(std::string formula) { return DataRef{std::in_place_index<0>, DataRefRef{std::move(formula), {}}}; }

bool is_pie_like(const ChartKind& k) {
  return std::holds_alternative<PieChart>(k) || std::holds_alternative<DoughnutChart>(k);
}

}  // namespace

// Looks at the series count, then the category count, then the values, and stops at the first
// fault. A blank value passes.
std::expected<void, std::string> check_chart_data(const ChartData& data) {
  if (data.series.size() > kMaxChartSeries)
    return std::unexpected("more than " + std::to_string(kMaxChartSeries) + " series");
  if (data.categories.size() > kMaxChartCategories)
    return std::unexpected("more than " + std::to_string(kMaxChartCategories) + " categories");
  for (const ChartSeriesData& s : data.series)
    for (const auto& v : s.values)
      if (v && !std::isfinite(*v)) return std::unexpected("series " + s.name + " has a value that is not finite");
  return {};
}

void pad_chart_series(ChartData& data) {
  for (ChartSeriesData& s : data.series) s.values.resize(data.categories.size());
}

ChartData default_chart_data() {
  ChartData d;
  for (int i = 1; i <= 4; ++i) d.categories.push_back("Category " + std::to_string(i));
  d.series.push_back(series_data("Series 1", {4.3, 2.5, 3.5, 4.5}));
  d.series.push_back(series_data("Series 2", {2.4, 4.4, 1.8, 2.8}));
  d.series.push_back(series_data("Series 3", {2, 2, 3, 5}));
  return d;
}

ChartData default_scatter_data() {
  ChartData d;
  d.categories = {"0.7", "1.8", "2.6"};
  d.series.push_back(series_data("Y-Values", {2.7, 3.2, 0.8}));
  return d;
}

// Finds the last letter first and reverses at the end. Taking 1 off before each division gives
// digits without a zero: column 27 starts as n = 28, yields B from 27 % 26 = 1, then A from n = 1,
// and reads AB.
std::string sheet_column_letters(std::size_t column) {
  std::string out;
  std::size_t n = column + 1;  // bijective: 1 is A
  while (n > 0) {
    n -= 1;
    out.push_back(static_cast<char>('A' + n % 26));
    n /= 26;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::string sheet_range(std::size_t column, std::size_t first_row, std::size_t last_row) {
  const std::string letters = sheet_column_letters(column);
  std::string f = std::string(kSheet) + "!$" + letters + "$" + std::to_string(first_row);
  if (first_row != last_row) f += ":$" + letters + "$" + std::to_string(last_row);
  return f;
}

void build_chart(ChartShape& shape) {
  pad_chart_series(shape.data);
  Chart& chart = shape.chart;
  // An unsupported chart keeps its series and references as they are; only its grid has been
  // padded by now.
  if (std::holds_alternative<UnsupportedChart>(chart.kind)) return;
  const std::size_t categories = shape.data.categories.size();
  // At least one row, so that without categories the values refer to row 2 alone and not to a
  // range ending at row 1.
  const std::size_t g = std::max<std::size_t>(categories, 1);
  const std::size_t wanted = shape.data.series.size();

  if (chart.series.size() > wanted) chart.series.resize(wanted);
  // Added series take the kind and axis of the last one, but none of its formatting.
  if (chart.series.size() < wanted) {
    Series fresh;
    if (!chart.series.empty()) {
      fresh.kind = chart.series.back().kind;
      fresh.axis = chart.series.back().axis;
    }
    chart.series.resize(wanted, fresh);
  }

  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    Series& s = chart.series[i];
    const std::size_t column = i + 1;
    // A literal name survives a rebuild; a missing name or a reference is pointed at row 1 of the
    // series' column.
    if (!s.name || !std::holds_alternative<TextSourceLiteral>(*s.name))
      s.name = TextSource{std::in_place_index<1>, TextSourceRef{sheet_range(column, 1, 1), {}}};
    s.values = cell_ref(sheet_range(column, 2, g + 1));
    // Without categories of its own the series uses the chart's, set below.
    s.categories.reset();
    std::erase_if(s.data_points, [&](const DataPoint& p) { return p.idx >= g; });
  }
  if (categories > 0)
    chart.categories = cell_ref(sheet_range(0, 2, g + 1));
  else
    chart.categories.reset();
}

void replace_chart_data(ChartShape& shape, ChartData data) {
  shape.data = std::move(data);
  shape.workbook.reset();
  build_chart(shape);
}

ChartShape new_chart(const ChartKind& kind) {
  ChartShape shape;
  shape.data = std::holds_alternative<ScatterChart>(kind) ? default_scatter_data() : default_chart_data();
  Chart& c = shape.chart;
  c.kind = kind;
  c.series.clear();
  c.categories.reset();
  c.axes = default_chart_axes();
  c.data_labels = DataLabels{};
  c.plot_visible_only = true;
  c.vary_colors = false;
  c.rounded_corners = false;
  c.style = 2;

  const std::size_t series = shape.data.series.size();
  ChartTitle title;
  if (series != 1) title.text = TextSource{std::in_place_index<0>, TextSourceLiteral{"Chart Title"}};
  c.title = std::move(title);
  if (series >= 2 || is_pie_like(kind)) c.legend = Legend{LegendPosition::bottom, false};

  if (const auto* bar = std::get_if<BarChart>(&kind)) {
    const bool side_by_side = bar->grouping == BarGrouping::standard || bar->grouping == BarGrouping::clustered;
    c.gap_width = side_by_side ? 219 : 150;
    c.overlap = static_cast<std::int8_t>(side_by_side ? -27 : 100);
  } else if (std::holds_alternative<PieChart>(kind)) {
    c.vary_colors = true;
  } else if (std::holds_alternative<DoughnutChart>(kind)) {
    c.vary_colors = true;
    c.hole_size = 75;
  }

  shape.workbook.reset();
  build_chart(shape);

  // The first build saw three default series. Cutting the grid to one and building again drops the
  // other two from the chart. The title text was set for several series, so it goes too, while the
  // title itself stays.
  if (is_pie_like(kind)) {
    shape.data.series.resize(std::min<std::size_t>(shape.data.series.size(), 1));
    build_chart(shape);
    c.title->text.reset();
  }
  return shape;
}

}  // namespace dravo
