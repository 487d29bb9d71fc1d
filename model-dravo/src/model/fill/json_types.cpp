// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/fill/chart_fill.hpp"
#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::ChartFill);
DRAVO_JSON_COMPILE(dravo::Color);
DRAVO_JSON_COMPILE(dravo::Fill);
