#include "model/chart/chart_parts_json_types.hpp"

#include "model/chart/axes.hpp"
#include "model/chart/data_ref.hpp"
#include "model/chart/data_table_up_down.hpp"
#include "model/chart/fills.hpp"
#include "model/chart/formats.hpp"
#include "model/chart/legend_title_layout.hpp"
#include "model/chart/markers.hpp"
#include "model/fill/chart_fill.hpp"
#include "json/compile.hpp"

// This folder's records and choices: their codecs are compiled here.
DRAVO_JSON_COMPILE(dravo::Marker);
DRAVO_JSON_COMPILE(dravo::DataPoint);
DRAVO_JSON_COMPILE(dravo::DataTable);
DRAVO_JSON_COMPILE(dravo::UpDownBars);
DRAVO_JSON_COMPILE(dravo::Axis);
DRAVO_JSON_COMPILE(dravo::Axes);
DRAVO_JSON_COMPILE(dravo::LineFormat);
DRAVO_JSON_COMPILE(dravo::ShapeFormat);
DRAVO_JSON_COMPILE(dravo::TextFormat);
DRAVO_JSON_COMPILE(dravo::ChartGradientStop);
DRAVO_JSON_COMPILE(dravo::AreaFill);
DRAVO_JSON_COMPILE(dravo::ManualLayout);
DRAVO_JSON_COMPILE(dravo::Legend);
DRAVO_JSON_COMPILE(dravo::ChartTitle);
DRAVO_JSON_COMPILE(dravo::ChartValue);
DRAVO_JSON_COMPILE(dravo::DataRef);

namespace dravo {

// ChartKind, Crosses, TextSource and the chart's unit enumerations are
// registered with the model's enumerations and choices. The two fills and
// the gradient stop go by their C++ names, since "Fill" and "GradientStop"
// name the shape fill and the theme's stop.
void register_chart_parts_json_types(json::Registry& r) {
  r.add<ChartFill>("ChartFill");
  r.add<AreaFill>("AreaFill");
  r.add<ChartGradientStop>("ChartGradientStop");
  r.add<DataRef>("DataRef");
  r.add<ChartValue>("ChartValue");
  r.add<Axes>("Axes");
  r.add<Axis>("Axis");
  r.add<Legend>("Legend");
  r.add<ChartTitle>("ChartTitle");
  r.add<ManualLayout>("ManualLayout");
  r.add<DataTable>("DataTable");
  r.add<UpDownBars>("UpDownBars");
  r.add<Marker>("Marker");
  r.add<DataPoint>("DataPoint");
  r.add<LineFormat>("LineFormat");
  r.add<ShapeFormat>("ShapeFormat");
  r.add<TextFormat>("TextFormat");
}

}  // namespace dravo

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Marker&, const Marker&) = default;
bool operator==(const DataPoint&, const DataPoint&) = default;
bool operator==(const DataTable&, const DataTable&) = default;
bool operator==(const UpDownBars&, const UpDownBars&) = default;
bool operator==(const Axis&, const Axis&) = default;
bool operator==(const Axes&, const Axes&) = default;
bool operator==(const LineFormat&, const LineFormat&) = default;
bool operator==(const ShapeFormat&, const ShapeFormat&) = default;
bool operator==(const TextFormat&, const TextFormat&) = default;
bool operator==(const ChartGradientStop&, const ChartGradientStop&) = default;
bool operator==(const ManualLayout&, const ManualLayout&) = default;
bool operator==(const Legend&, const Legend&) = default;
bool operator==(const ChartTitle&, const ChartTitle&) = default;

}  // namespace dravo
