#include "command/payloads/restore_commands.hpp"

#include "command/dravo_command.hpp"
#include "command/payload_compile.hpp"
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

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::ImportDesign);
DRAVO_CORE_PAYLOAD(dravo::core::Compound);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSlides);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSlideContent);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSlideSize);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreDesign);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreSections);
DRAVO_CORE_PAYLOAD(dravo::core::RemoveMedia);
DRAVO_CORE_PAYLOAD(dravo::core::RestoreMedia);
