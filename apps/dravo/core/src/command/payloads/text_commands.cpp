// The codecs of the text and link commands' payloads, compiled here once.
#include "command/payloads/text_commands.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::core::SetTextBody);
DRAVO_JSON_COMPILE(dravo::core::SetRunProps);
DRAVO_JSON_COMPILE(dravo::core::SetParagraphProps);
DRAVO_JSON_COMPILE(dravo::core::SetBodyProps);
DRAVO_JSON_COMPILE(dravo::core::SetHyperlink);
DRAVO_JSON_COMPILE(dravo::core::SetClickAction);
