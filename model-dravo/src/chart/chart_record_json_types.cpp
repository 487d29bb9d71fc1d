#include "chart/chart_record_json_types.hpp"

#include "chart/chart.hpp"
#include "chart/chart_shape.hpp"
#include "chart/data_labels.hpp"
#include "chart/error_bars.hpp"
#include "chart/series.hpp"
#include "chart/trendline.hpp"
#include "json/compile.hpp"

// This folder's records and choices: their codecs are compiled here.
DRAVO_JSON_COMPILE(dravo::PointLabel);
DRAVO_JSON_COMPILE(dravo::DataLabels);
DRAVO_JSON_COMPILE(dravo::Trendline);
DRAVO_JSON_COMPILE(dravo::ErrorAmount);
DRAVO_JSON_COMPILE(dravo::ErrorBars);
DRAVO_JSON_COMPILE(dravo::Series);
DRAVO_JSON_COMPILE(dravo::ChartSeriesData);
DRAVO_JSON_COMPILE(dravo::ChartData);
DRAVO_JSON_COMPILE(dravo::ChartShape);
DRAVO_JSON_COMPILE(dravo::Chart);

namespace dravo {

// The unit enumerations (AxisGroup, LabelPosition, ErrorBarDirection,
// ErrorBarType, DisplayBlanksAs) and TrendlineKind are registered with the
// model's enumerations and choices.
void register_chart_record_json_types(json::Registry& r) {
  r.add<Series>("Series");
  r.add<DataLabels>("DataLabels");
  r.add<PointLabel>("PointLabel");
  r.add<Trendline>("Trendline");
  r.add<ErrorBars>("ErrorBars");
  r.add<ErrorAmount>("ErrorAmount");
  r.add<Chart>("Chart");
  r.add<ChartShape>("ChartShape");
  r.add<ChartData>("ChartData");
  r.add<ChartSeriesData>("ChartSeriesData");
}

}  // namespace dravo
