// The codecs of the text and link commands' payloads, compiled here once.
#include "core/command/payloads/text_commands.hpp"

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::SetTextBody);
DRAVO_JSON_COMPILE(dravo::core::SetRunProps);
DRAVO_JSON_COMPILE(dravo::core::SetParagraphProps);
DRAVO_JSON_COMPILE(dravo::core::SetBodyProps);
DRAVO_JSON_COMPILE(dravo::core::SetHyperlink);
DRAVO_JSON_COMPILE(dravo::core::SetClickAction);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::SetTextBody);
DRAVO_CORE_PAYLOAD(dravo::core::SetRunProps);
DRAVO_CORE_PAYLOAD(dravo::core::SetParagraphProps);
DRAVO_CORE_PAYLOAD(dravo::core::SetHyperlink);
DRAVO_CORE_PAYLOAD(dravo::core::SetClickAction);
DRAVO_CORE_PAYLOAD(dravo::core::SetBodyProps);
