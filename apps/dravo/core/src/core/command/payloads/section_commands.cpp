/*
 * Compiles the JSON codecs of the four section payloads in one place, matching the extern lines of
 * the header, and registers each as a command payload.
 */
#include "core/command/payloads/section_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::AddSection);
DRAVO_JSON_COMPILE(dravo::core::RenameSection);
DRAVO_JSON_COMPILE(dravo::core::RemoveSection);
DRAVO_JSON_COMPILE(dravo::core::MoveSection);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::AddSection);
DRAVO_CORE_PAYLOAD(dravo::core::RenameSection);
DRAVO_CORE_PAYLOAD(dravo::core::RemoveSection);
DRAVO_CORE_PAYLOAD(dravo::core::MoveSection);
