/*
 * Compiles the JSON codecs of the five settings payloads in one place, matching the extern lines
 * of the header, and registers each as a command payload read and written within its command.
 */
#include "core/command/payloads/settings_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::SetHeaderFooter);
DRAVO_JSON_COMPILE(dravo::core::SetViewProps);
DRAVO_JSON_COMPILE(dravo::core::SetDesignGuides);
DRAVO_JSON_COMPILE(dravo::core::SetShowSettings);
DRAVO_JSON_COMPILE(dravo::core::SetCustomShows);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::SetHeaderFooter);
DRAVO_CORE_PAYLOAD(dravo::core::SetViewProps);
DRAVO_CORE_PAYLOAD(dravo::core::SetDesignGuides);
DRAVO_CORE_PAYLOAD(dravo::core::SetShowSettings);
DRAVO_CORE_PAYLOAD(dravo::core::SetCustomShows);
