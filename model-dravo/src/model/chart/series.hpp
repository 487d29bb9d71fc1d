#pragma once
// One data series of a chart with everything that formats it: where its
// name, values and categories come from, the chart group and value axis it
// is drawn in, fill, line and markers, per-point overrides, data labels, a
// trendline and error bars. Nothing is checked across fields: a kind on a
// series of a chart that is not a combo, or data points beyond the values,
// are kept as read.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/chart/data_labels.hpp"
#include "model/chart/data_ref.hpp"
#include "model/chart/error_bars.hpp"
#include "model/chart/formats.hpp"
#include "model/chart/markers.hpp"
#include "model/chart/trendline.hpp"
#include "model/choices/chart.hpp"
#include "model/enums/chart.hpp"
#include "model/fill/chart_fill.hpp"
#include "json/declare.hpp"

namespace dravo {

struct Series {
  std::optional<TextSource> name;
  DataRef values;                    // for a scatter series the y values
  std::optional<DataRef> categories; // none: the chart's categories (scatter: x values)
  std::optional<ChartKind> kind;     // the group it is drawn in, in a combo chart
  AxisGroup axis = AxisGroup::primary;
  std::optional<ChartFill> fill;     // none: the style's colour; "none": unfilled
  std::optional<LineFormat> line;
  std::optional<Marker> marker;
  std::vector<DataPoint> data_points;
  std::optional<DataLabels> data_labels;  // present: replaces the chart's labels
  std::optional<Trendline> trendline;
  std::optional<bool> smooth;        // none: the chart kind decides
  std::vector<ErrorBars> error_bars;
  std::optional<std::uint32_t> idx;  // the file's index when not the series' place: it picks the automatic colour

  friend bool operator==(const Series&, const Series&);
};

template <class = void>
constexpr auto json_declaration(json::For<Series>) {
  using json::field;
  return json::compiled_apart(json::record<Series>(
      "Series", field("name", &Series::name).optional().omit_if_default(),
      field("values", &Series::values),
      field("categories", &Series::categories).optional().omit_if_default(),
      field("kind", &Series::kind).optional().omit_if_default(),
      field("axis", &Series::axis).defaulted().omit_if_default(),
      field("fill", &Series::fill).optional().omit_if_default(),
      field("line", &Series::line).optional().omit_if_default(),
      field("marker", &Series::marker).optional().omit_if_default(),
      field("dataPoints", &Series::data_points).defaulted().omit_if_default(),
      field("dataLabels", &Series::data_labels).optional().omit_if_default(),
      field("trendline", &Series::trendline).optional().omit_if_default(),
      field("smooth", &Series::smooth).optional().omit_if_default(),
      field("errorBars", &Series::error_bars).defaulted().omit_if_default(),
      field("idx", &Series::idx).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Series);
