// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "text/body_props.hpp"
#include "text/paragraph_props.hpp"
#include "text/run_props.hpp"
#include "text/text_body.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::RunProperties);
DRAVO_JSON_COMPILE(dravo::TextParagraphProps);
DRAVO_JSON_COMPILE(dravo::Insets);
DRAVO_JSON_COMPILE(dravo::BodyProps);
DRAVO_JSON_COMPILE(dravo::TextRun);
DRAVO_JSON_COMPILE(dravo::TextParagraph);
DRAVO_JSON_COMPILE(dravo::TextBody);
