#pragma once
// Notes pages: a slide's speaker notes as a notes slide (a slide image and
// a body placeholder holding the text, one paragraph per line), and the one
// notes master they all follow. Nothing else of a notes page is written.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/xml/writer.hpp"
#include "model/transform/transform.hpp"

namespace dravo::pptx {

Bytes write_notes_slide(std::string_view notes);

// The same bytes for every document.
Bytes write_notes_master();

// One placeholder of a notes page: "sldImg" or "body" (which holds the text,
// split at line feeds; none is one empty paragraph). Only the frame's
// position and size are written, and only when given.
void write_notes_placeholder(ooxml::XmlWriter& w, std::uint32_t id, std::string_view type,
                             const std::optional<Transform>& frame, std::optional<std::string_view> text);

}  // namespace dravo::pptx
