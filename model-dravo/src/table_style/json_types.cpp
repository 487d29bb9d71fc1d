// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "table_style/table_style.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::TableStylePart);
DRAVO_JSON_COMPILE(dravo::TableStyleDef);
