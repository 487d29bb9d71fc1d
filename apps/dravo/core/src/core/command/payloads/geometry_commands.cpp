// The codecs of the geometry, connector and table-text commands' payloads,
// compiled here once.
#include "core/command/payloads/geometry_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::SetGeometry);
DRAVO_JSON_COMPILE(dravo::core::SetConnector);
DRAVO_JSON_COMPILE(dravo::core::InsertTable);
DRAVO_JSON_COMPILE(dravo::core::SetTableCellText);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::SetGeometry);
DRAVO_CORE_PAYLOAD(dravo::core::SetConnector);
DRAVO_CORE_PAYLOAD(dravo::core::InsertTable);
DRAVO_CORE_PAYLOAD(dravo::core::SetTableCellText);
