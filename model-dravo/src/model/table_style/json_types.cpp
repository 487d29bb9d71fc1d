// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/table_style/table_style.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::TableStylePart);
DRAVO_JSON_COMPILE(dravo::TableStyleDef);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const TableStylePart&, const TableStylePart&) = default;
bool operator==(const TableStyleDef&, const TableStyleDef&) = default;

}  // namespace dravo
