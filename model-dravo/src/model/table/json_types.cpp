// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/table/table.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::CellBorders);
DRAVO_JSON_COMPILE(dravo::TableCell);
DRAVO_JSON_COMPILE(dravo::RowSpec);
DRAVO_JSON_COMPILE(dravo::ColSpec);
DRAVO_JSON_COMPILE(dravo::TableLook);
DRAVO_JSON_COMPILE(dravo::Table);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const CellBorders&, const CellBorders&) = default;
bool operator==(const TableCell&, const TableCell&) = default;
bool operator==(const RowSpec&, const RowSpec&) = default;
bool operator==(const ColSpec&, const ColSpec&) = default;
bool operator==(const TableLook&, const TableLook&) = default;
bool operator==(const Table&, const Table&) = default;

}  // namespace dravo
