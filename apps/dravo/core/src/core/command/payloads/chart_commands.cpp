// The codecs of the chart commands' payloads, compiled here once.
#include "core/command/payloads/chart_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::InsertChart);
DRAVO_JSON_COMPILE(dravo::core::SetChartData);
DRAVO_JSON_COMPILE(dravo::core::UpdateChart);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::InsertChart);
DRAVO_CORE_PAYLOAD(dravo::core::SetChartData);
DRAVO_CORE_PAYLOAD(dravo::core::UpdateChart);
