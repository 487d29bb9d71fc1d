#include "core/command/payloads/theme_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::ApplyTheme);
DRAVO_JSON_COMPILE(dravo::core::SetThemeColors);
DRAVO_JSON_COMPILE(dravo::core::SetThemeFonts);
DRAVO_JSON_COMPILE(dravo::core::SetThemeEffects);
DRAVO_JSON_COMPILE(dravo::core::AddLayout);
DRAVO_JSON_COMPILE(dravo::core::DuplicateLayout);
DRAVO_JSON_COMPILE(dravo::core::DeleteLayout);
DRAVO_JSON_COMPILE(dravo::core::RenameLayout);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::ApplyTheme);
DRAVO_CORE_PAYLOAD(dravo::core::SetThemeColors);
DRAVO_CORE_PAYLOAD(dravo::core::SetThemeFonts);
DRAVO_CORE_PAYLOAD(dravo::core::SetThemeEffects);
DRAVO_CORE_PAYLOAD(dravo::core::AddLayout);
DRAVO_CORE_PAYLOAD(dravo::core::DuplicateLayout);
DRAVO_CORE_PAYLOAD(dravo::core::DeleteLayout);
DRAVO_CORE_PAYLOAD(dravo::core::RenameLayout);
