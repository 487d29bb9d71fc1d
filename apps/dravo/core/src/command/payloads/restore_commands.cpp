#include "command/payloads/restore_commands.hpp"

#include "command/dravo_command.hpp"
#include "json/compile.hpp"

namespace dravo::core {

bool operator==(const Compound& a, const Compound& b) { return a.commands == b.commands; }

}  // namespace dravo::core

DRAVO_JSON_COMPILE(dravo::core::Compound);
DRAVO_JSON_COMPILE(dravo::core::RestoreSlides);
DRAVO_JSON_COMPILE(dravo::core::RestoreSlideContent);
DRAVO_JSON_COMPILE(dravo::core::RestoreSlideSize);
DRAVO_JSON_COMPILE(dravo::core::RestoreDesign);
DRAVO_JSON_COMPILE(dravo::core::RestoreSections);
DRAVO_JSON_COMPILE(dravo::core::RemoveMedia);
DRAVO_JSON_COMPILE(dravo::core::RestoreMedia);
DRAVO_JSON_COMPILE(dravo::core::ImportDesign);
