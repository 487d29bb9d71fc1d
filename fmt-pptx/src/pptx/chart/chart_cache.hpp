#pragma once
// The fresh data cache of a chart shape: every reference formula of its chart
// mapped to the cells of the shape's editable data grid that it stands for,
// for the chart part writer to write beside the formulas.

#include "model/chart/chart_shape.hpp"
#include "ooxml/chart/cache.hpp"

namespace dravo::pptx {

// For each series i with a grid row i: its name formula -> the row's name,
// its values formula -> the row's values with their format code, its
// categories formula (else the chart's) -> the grid's categories. The first
// entry of a formula is kept; literals add nothing.
ooxml::ChartDataCache build_chart_data_cache(const ChartShape& shape);

// The same cache behind the lookup the chart part writer takes.
ooxml::ChartCacheLookup build_chart_cache_lookup(const ChartShape& shape);

}  // namespace dravo::pptx
