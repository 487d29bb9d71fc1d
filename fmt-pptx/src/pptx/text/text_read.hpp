#pragma once
// Reading DrawingML text bodies (p:txBody, a:txBody) into the model: body
// properties, paragraphs and runs with their properties, fields and links.
// The model keeps much less than DrawingML can say; every loss that changes
// what the reader of the slide sees is reported as a warning. Nothing in a
// text body makes the read fail.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"
#include "model/text/text_body.hpp"

namespace dravo::pptx {

// The body properties a shape or table cell starts from when no placeholder
// gives it others: insets 91440/45720, one column, no autofit, wrapping,
// anchored at the top.
inline BodyProps default_body_props() { return BodyProps{}; }

// The whole text body over the caller's starting body properties.
TextBody read_text_body(const ooxml::XmlElement& body, BodyProps start, DrawingReadContext& ctx);

// An a:bodyPr over `props`: attributes first, then the autofit and effect
// children.
void read_body_props(const ooxml::XmlElement& body_pr, BodyProps& props, DrawingReadContext& ctx);

// An a:pPr, or a level element of a list or text style (a:lvl1pPr ...).
TextParagraphProps read_paragraph_props(const ooxml::XmlElement& p_pr, DrawingReadContext& ctx);

// An a:rPr, a:defRPr or a:endParaRPr.
RunProperties read_run_props(const ooxml::XmlElement& r_pr, DrawingReadContext& ctx);

// An a:lnSpc, a:spcBef or a:spcAft.
std::optional<TextSpacing> read_text_spacing(const ooxml::XmlElement& el);

// "62500" or "62.5%" as thousandths of a percent; a negative integer gives
// 0; anything else nothing.
std::optional<std::uint32_t> parse_text_percent(std::string_view text);

// Appends text to a paragraph's runs: onto the last run when that has no
// field, equal properties and an equal link; an empty text adds nothing.
void append_run(std::vector<TextRun>& runs, const RunProperties& props, std::string_view text,
                const std::optional<Hyperlink>& link);

}  // namespace dravo::pptx
