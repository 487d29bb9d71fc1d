#include "command/payloads/theme_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::ApplyTheme);
DRAVO_JSON_COMPILE(dravo::core::SetThemeColors);
DRAVO_JSON_COMPILE(dravo::core::SetThemeFonts);
DRAVO_JSON_COMPILE(dravo::core::SetThemeEffects);
DRAVO_JSON_COMPILE(dravo::core::AddLayout);
DRAVO_JSON_COMPILE(dravo::core::DuplicateLayout);
DRAVO_JSON_COMPILE(dravo::core::DeleteLayout);
DRAVO_JSON_COMPILE(dravo::core::RenameLayout);
