// The codecs of the arrangement commands' payloads, compiled here once.
#include "core/command/payloads/arrangement_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::SetName);
DRAVO_JSON_COMPILE(dravo::core::ZOrder);
DRAVO_JSON_COMPILE(dravo::core::Align);
DRAVO_JSON_COMPILE(dravo::core::Distribute);
DRAVO_JSON_COMPILE(dravo::core::Group);
DRAVO_JSON_COMPILE(dravo::core::Ungroup);
DRAVO_JSON_COMPILE(dravo::core::SetAltText);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::SetName);
DRAVO_CORE_PAYLOAD(dravo::core::ZOrder);
DRAVO_CORE_PAYLOAD(dravo::core::Align);
DRAVO_CORE_PAYLOAD(dravo::core::Distribute);
DRAVO_CORE_PAYLOAD(dravo::core::Group);
DRAVO_CORE_PAYLOAD(dravo::core::Ungroup);
DRAVO_CORE_PAYLOAD(dravo::core::SetAltText);
