#pragma once
// Registers the chart's series, data labels, trendlines, error bars, the
// chart record and the chart shape payload for `dravo-tool json-read`.

#include "json/registry.hpp"

namespace dravo {

void register_chart_record_json_types(json::Registry& r);

}  // namespace dravo
