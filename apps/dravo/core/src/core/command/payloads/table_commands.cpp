// The codecs of the table commands' payloads, compiled here once.
#include "core/command/payloads/table_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::InsertTableRow);
DRAVO_JSON_COMPILE(dravo::core::InsertTableCol);
DRAVO_JSON_COMPILE(dravo::core::DeleteTableRow);
DRAVO_JSON_COMPILE(dravo::core::DeleteTableCol);
DRAVO_JSON_COMPILE(dravo::core::MergeTableCells);
DRAVO_JSON_COMPILE(dravo::core::SplitTableCell);
DRAVO_JSON_COMPILE(dravo::core::SplitTableCellGrid);
DRAVO_JSON_COMPILE(dravo::core::SetTableCellProps);
DRAVO_JSON_COMPILE(dravo::core::SetTableStyle);
DRAVO_JSON_COMPILE(dravo::core::SetTableGrid);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::InsertTableRow);
DRAVO_CORE_PAYLOAD(dravo::core::InsertTableCol);
DRAVO_CORE_PAYLOAD(dravo::core::DeleteTableRow);
DRAVO_CORE_PAYLOAD(dravo::core::DeleteTableCol);
DRAVO_CORE_PAYLOAD(dravo::core::MergeTableCells);
DRAVO_CORE_PAYLOAD(dravo::core::SplitTableCell);
DRAVO_CORE_PAYLOAD(dravo::core::SplitTableCellGrid);
DRAVO_CORE_PAYLOAD(dravo::core::SetTableCellProps);
DRAVO_CORE_PAYLOAD(dravo::core::SetTableStyle);
DRAVO_CORE_PAYLOAD(dravo::core::SetTableGrid);
