#pragma once
// The slide layout reader: one p:sldLayout part as a Layout of the model,
// its kind decided from the layout type (custom when the type is unknown
// or a layout beside it already has that kind), its placeholders derived
// from the master's placeholders of the same role. The caller stores the
// layout; the master reader also collects the header and footer texts.

#include <expected>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "model/design/color_map.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "model/transform/transform.hpp"

namespace dravo::pptx {

struct LayoutRead {
  Layout layout;
  std::vector<HeaderFooterSource> header_footer_sources;
  bool hides_all_header_footer = false;  // its p:hf turns dt, ftr and sldNum off
};

// None when the package has no such part; the part's parse error when it is
// not well-formed. `existing` are the layouts beside it (duplicate kinds and
// custom names); `color_map` resolves bg1/tx1/bg2/tx2 in its markup.
std::expected<std::optional<LayoutRead>, PptxError> read_layout(ReadContext& ctx, std::string_view part,
                                                                const SlideMaster& master,
                                                                std::span<const Layout> existing,
                                                                const ColorMap& color_map);

// A placeholder's a:xfrm as its frame: position and size as read, rotation
// in degrees in 0..360 (a whole turn 0), flips as read.
Transform placeholder_frame(const ooxml::XmlElement& xfrm, WarningSink& sink);

// The a:xfrm of a shape's p:spPr, or null.
const ooxml::XmlElement* shape_xfrm(const ooxml::XmlElement& shape);

// The guides of the element's extension guide list, empty without one.
std::vector<Guide> read_ext_guides(const ooxml::XmlElement& el);

// A part's p:bg (in its p:cSld): what it gives, none without one.
std::optional<Background> read_part_background(ReadContext& ctx, const ooxml::XmlElement* c_sld, std::string_view part,
                                               const ColorMap& color_map);

// The parse error of a part as the read's error.
PptxError part_parse_error(ooxml::PackageError e);

}  // namespace dravo::pptx
