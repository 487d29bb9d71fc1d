#pragma once
// Registers the chart's parts (fills, formats, axes, legend, titles, layouts,
// data table, up/down bars, data references, markers and data points) for
// tools that read any model type from JSON (`dravo-tool json-read TYPE`).

#include "json/registry.hpp"

namespace dravo {

void register_chart_parts_json_types(json::Registry& r);

}  // namespace dravo
