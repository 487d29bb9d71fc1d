// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "fill/chart_fill.hpp"
#include "fill/color.hpp"
#include "fill/fill.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::ChartFill);
DRAVO_JSON_COMPILE(dravo::Color);
DRAVO_JSON_COMPILE(dravo::Fill);
