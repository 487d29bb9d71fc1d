#pragma once
// Theme parts (a:theme): the twelve scheme colours, the major and minor
// fonts and the format scheme's fill, line, effect and background-fill
// styles. Reading is lenient, silent and deterministic: the same bytes give
// the same Theme every time, which lets the writer keep a read theme's bytes
// when re-reading them gives the document's theme.

#include <expected>
#include <optional>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/xml/element.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "model/theme/theme.hpp"

namespace dravo::pptx {

// The theme of a part's bytes; only XML that does not parse (or has no root)
// fails, or a tree that would take more than `max_tree_bytes` (see
// xml_parse_document). The part name serves in error texts only.
std::expected<Theme, PptxError> read_theme(ByteView bytes, std::string_view part_name,
                                           std::size_t max_tree_bytes = SIZE_MAX);

// The complete bytes of a theme part, beginning with the XML declaration.
Bytes write_theme_xml(const Theme& theme);

// A style list entry: noFill, solidFill, gradFill; pattern, picture and group
// fills as a plain placeholder colour; none for other elements.
std::optional<StyleFill> read_style_fill(const ooxml::XmlElement& el);

// The base colour of the element's first usable colour child with that
// child's modifiers; none without one.
std::optional<StyleColor> read_style_color(const ooxml::XmlElement& el);

void write_style_fill(ooxml::XmlWriter& w, const StyleFill& fill);
void write_style_color(ooxml::XmlWriter& w, const StyleColor& color);

}  // namespace dravo::pptx
