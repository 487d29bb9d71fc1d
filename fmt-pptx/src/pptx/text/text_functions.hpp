#pragma once
// Pure functions on text and show records that the reader, the writer, the
// document core and the model operations share: overlaying and differencing
// paragraph and run properties, text fields and their DrawingML type text, a
// paragraph from plain text, the checks of body properties and custom shows,
// and one background gradient stop.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/background/background_fill.hpp"
#include "model/choices/text.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"
#include "model/text/text_body.hpp"

namespace dravo::pptx {

// Each optional field from `over` where it is set there, else from `base`;
// the level is the base's.
TextParagraphProps overlay_paragraph_props(const TextParagraphProps& base, const TextParagraphProps& over);

// What `props` changes against `base`: a field is kept where it is set and
// differs from the base's; the level is 0.
TextParagraphProps paragraph_props_difference(const TextParagraphProps& props, const TextParagraphProps& base);

// As paragraph_props_difference for font, size, bold, italic, underline,
// strike, color, highlight and vertical alignment; every other field of the
// result is unset.
RunProperties run_props_difference(const RunProperties& props, const RunProperties& base);

// "slidenum", "datetime", "datetime1" to "datetime13" (one "+" allowed before
// the number); any other text is a field of that type.
TextField text_field_from_type(std::string_view type);

// The type text of a field, which text_field_from_type reads back.
std::string field_type_text(const TextField& field);

// One paragraph, nothing set, holding the text as one plain run (no run for
// an empty text).
TextParagraph paragraph_from_text(std::string_view text);

// Nothing, or the first fault's message: columns in 1..16, column spacing not
// negative, font scale in 1000..100000, line reduction at most 100000.
std::optional<std::string> validate_body_props(const BodyProps& props);

// Nothing, or the first fault's message: ids unique, names not blank and
// unique after trimming, every slide id one of the presentation's.
std::optional<std::string> validate_custom_shows(const std::vector<CustomShow>& shows,
                                                 const std::set<std::uint64_t>& slide_ids);

// An a:gs of a background gradient: its position (clamped to 0..1), colour
// and transparency (1 - alpha); none without a readable colour.
std::optional<BgStop> read_bg_gradient_stop(const ooxml::XmlElement& gs, DrawingReadContext& ctx);

}  // namespace dravo::pptx
