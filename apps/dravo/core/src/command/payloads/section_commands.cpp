#include "command/payloads/section_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::AddSection);
DRAVO_JSON_COMPILE(dravo::core::RenameSection);
DRAVO_JSON_COMPILE(dravo::core::RemoveSection);
DRAVO_JSON_COMPILE(dravo::core::MoveSection);
