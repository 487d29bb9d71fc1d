/*
 * Compiles the JSON codecs of the seven master, placeholder and background payloads in this one
 * unit, then lists the same types again as command payloads.
 */
#include "core/command/payloads/master_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

// These lines pair with the DRAVO_JSON_EXTERN lines that close the header; keep both lists in
// step.
DRAVO_JSON_COMPILE(dravo::core::AddPlaceholder);
DRAVO_JSON_COMPILE(dravo::core::RemovePlaceholder);
DRAVO_JSON_COMPILE(dravo::core::SetMasterTextStyle);
DRAVO_JSON_COMPILE(dravo::core::SetPlaceholderPrompt);
DRAVO_JSON_COMPILE(dravo::core::SetBackgroundPicture);
DRAVO_JSON_COMPILE(dravo::core::SetMasterPlaceholderProps);
DRAVO_JSON_COMPILE(dravo::core::SetBackground);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::AddPlaceholder);
DRAVO_CORE_PAYLOAD(dravo::core::RemovePlaceholder);
DRAVO_CORE_PAYLOAD(dravo::core::SetMasterTextStyle);
DRAVO_CORE_PAYLOAD(dravo::core::SetPlaceholderPrompt);
DRAVO_CORE_PAYLOAD(dravo::core::SetBackgroundPicture);
DRAVO_CORE_PAYLOAD(dravo::core::SetMasterPlaceholderProps);
DRAVO_CORE_PAYLOAD(dravo::core::SetBackground);
