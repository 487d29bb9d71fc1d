#pragma once
// The chart record: everything about one chart apart from its editable data
// grid. Its kind, series and their shared categories, axes, legend and
// title, chart-wide data labels, bar and pie settings, the formats of the
// chart area, plot area and text, manual layouts, the data table, up/down
// bars and high-low lines. "title" comes before "kind" in the array form and
// in writing.
//
// No range is checked beyond each member's width: the page offers style 1 to
// 48, gap width 0 to 500 and so on, but the record keeps what it is given.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/chart/axes.hpp"
#include "model/chart/data_labels.hpp"
#include "model/chart/data_ref.hpp"
#include "model/chart/data_table_up_down.hpp"
#include "model/chart/formats.hpp"
#include "model/chart/legend_title_layout.hpp"
#include "model/chart/series.hpp"
#include "model/choices/chart.hpp"
#include "model/enums/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

inline constexpr std::uint8_t kDefaultChartStyle = 2;

struct Chart {
  std::optional<ChartTitle> title;
  ChartKind kind;
  std::vector<Series> series;                // in plot and legend order
  std::optional<DataRef> categories;         // for every series without its own
  Axes axes = default_chart_axes();
  std::optional<Legend> legend;
  std::uint8_t style = kDefaultChartStyle;   // picks the default series colours
  bool vary_colors = false;                  // each point of a series its own colour
  bool plot_visible_only = true;
  DisplayBlanksAs display_blanks_as = DisplayBlanksAs::gap;
  DataLabels data_labels;
  std::optional<std::uint16_t> gap_width;    // percent of a bar; none: 150
  std::optional<std::int8_t> overlap;        // percent of a bar
  std::optional<std::uint8_t> hole_size;     // percent of the radius; none: 50
  std::optional<std::uint16_t> first_slice_angle;  // degrees; none: 0
  std::optional<ShapeFormat> chart_area;
  std::optional<ShapeFormat> plot_area;
  std::optional<ManualLayout> plot_layout;
  std::optional<TextFormat> text_format;     // base format of all chart text
  std::optional<TextFormat> legend_text_format;
  std::optional<ManualLayout> legend_layout;
  bool rounded_corners = false;
  std::optional<DataTable> data_table;
  std::optional<UpDownBars> up_down_bars;
  std::optional<LineFormat> high_low_lines;

  friend bool operator==(const Chart&, const Chart&);
};

// "dataLabels" is written whenever it differs from the empty record, so that
// leader lines, position, number format, range and text format set alone
// survive writing and reading back.
template <class = void>
constexpr auto json_declaration(json::For<Chart>) {
  using json::field;
  return json::compiled_apart(json::record<Chart>(
      "Chart", field("title", &Chart::title).optional().omit_if_default(),
      field("kind", &Chart::kind),
      field("series", &Chart::series).defaulted(),
      field("categories", &Chart::categories).optional().omit_if_default(),
      field("axes", &Chart::axes).defaulted_with(default_chart_axes),
      field("legend", &Chart::legend).optional().omit_if_default(),
      field("style", &Chart::style).defaulted(kDefaultChartStyle).omit_if(kDefaultChartStyle),
      field("varyColors", &Chart::vary_colors).defaulted().omit_if_default(),
      field("plotVisibleOnly", &Chart::plot_visible_only).defaulted(true).omit_if(true),
      field("displayBlanksAs", &Chart::display_blanks_as).defaulted().omit_if_default(),
      field("dataLabels", &Chart::data_labels).defaulted().omit_if_default(),
      field("gapWidth", &Chart::gap_width).optional().omit_if_default(),
      field("overlap", &Chart::overlap).optional().omit_if_default(),
      field("holeSize", &Chart::hole_size).optional().omit_if_default(),
      field("firstSliceAngle", &Chart::first_slice_angle).optional().omit_if_default(),
      field("chartArea", &Chart::chart_area).optional().omit_if_default(),
      field("plotArea", &Chart::plot_area).optional().omit_if_default(),
      field("plotLayout", &Chart::plot_layout).optional().omit_if_default(),
      field("textFormat", &Chart::text_format).optional().omit_if_default(),
      field("legendTextFormat", &Chart::legend_text_format).optional().omit_if_default(),
      field("legendLayout", &Chart::legend_layout).optional().omit_if_default(),
      field("roundedCorners", &Chart::rounded_corners).defaulted().omit_if_default(),
      field("dataTable", &Chart::data_table).optional().omit_if_default(),
      field("upDownBars", &Chart::up_down_bars).optional().omit_if_default(),
      field("highLowLines", &Chart::high_low_lines).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Chart);
