#include "command/payloads/master_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::AddPlaceholder);
DRAVO_JSON_COMPILE(dravo::core::RemovePlaceholder);
DRAVO_JSON_COMPILE(dravo::core::SetPlaceholderPrompt);
DRAVO_JSON_COMPILE(dravo::core::SetBackgroundPicture);
DRAVO_JSON_COMPILE(dravo::core::SetBackground);
