// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"
#include "model/text/text_body.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::RunProperties);
DRAVO_JSON_COMPILE(dravo::TextParagraphProps);
DRAVO_JSON_COMPILE(dravo::Insets);
DRAVO_JSON_COMPILE(dravo::BodyProps);
DRAVO_JSON_COMPILE(dravo::TextRun);
DRAVO_JSON_COMPILE(dravo::TextParagraph);
DRAVO_JSON_COMPILE(dravo::TextBody);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const RunProperties&, const RunProperties&) = default;
bool operator==(const TextParagraphProps&, const TextParagraphProps&) = default;
bool operator==(const Insets&, const Insets&) = default;
bool operator==(const BodyProps&, const BodyProps&) = default;
bool operator==(const TextRun&, const TextRun&) = default;
bool operator==(const TextParagraph&, const TextParagraph&) = default;
bool operator==(const TextBody&, const TextBody&) = default;

}  // namespace dravo
