// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "table/table.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::CellBorders);
DRAVO_JSON_COMPILE(dravo::TableCell);
DRAVO_JSON_COMPILE(dravo::RowSpec);
DRAVO_JSON_COMPILE(dravo::ColSpec);
DRAVO_JSON_COMPILE(dravo::TableLook);
DRAVO_JSON_COMPILE(dravo::Table);
