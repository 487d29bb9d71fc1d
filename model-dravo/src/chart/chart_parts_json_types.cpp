#include "chart/chart_parts_json_types.hpp"

#include "chart/axes.hpp"
#include "chart/data_ref.hpp"
#include "chart/data_table_up_down.hpp"
#include "chart/fills.hpp"
#include "chart/formats.hpp"
#include "chart/legend_title_layout.hpp"
#include "chart/markers.hpp"
#include "fill/chart_fill.hpp"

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
