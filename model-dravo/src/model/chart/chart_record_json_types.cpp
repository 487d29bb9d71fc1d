#include "model/chart/chart_record_json_types.hpp"

#include "model/chart/chart.hpp"
#include "model/chart/chart_shape.hpp"
#include "model/chart/data_labels.hpp"
#include "model/chart/error_bars.hpp"
#include "model/chart/series.hpp"
#include "model/chart/trendline.hpp"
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

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const PointLabel&, const PointLabel&) = default;
bool operator==(const DataLabels&, const DataLabels&) = default;
bool operator==(const Trendline&, const Trendline&) = default;
bool operator==(const ErrorBars&, const ErrorBars&) = default;
bool operator==(const Series&, const Series&) = default;
bool operator==(const ChartSeriesData&, const ChartSeriesData&) = default;
bool operator==(const ChartData&, const ChartData&) = default;
bool operator==(const ChartShape&, const ChartShape&) = default;
bool operator==(const Chart&, const Chart&) = default;

}  // namespace dravo
