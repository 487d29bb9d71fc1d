// The codecs of the chart commands' payloads, compiled here once.
#include "command/payloads/chart_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::InsertChart);
DRAVO_JSON_COMPILE(dravo::core::SetChartData);
DRAVO_JSON_COMPILE(dravo::core::UpdateChart);
