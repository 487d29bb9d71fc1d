#include "command/payloads/settings_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::SetHeaderFooter);
DRAVO_JSON_COMPILE(dravo::core::SetViewProps);
DRAVO_JSON_COMPILE(dravo::core::SetDesignGuides);
DRAVO_JSON_COMPILE(dravo::core::SetShowSettings);
DRAVO_JSON_COMPILE(dravo::core::SetCustomShows);
