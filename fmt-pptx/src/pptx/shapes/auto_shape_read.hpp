#pragma once
// Auto shapes (p:sp) and connectors (p:cxnSp), and what other shape
// readers share with them: the p:style references, the placeholder of a
// shape element, and the frame a placeholder without one of its own takes
// from its layout or master.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/enums/text.hpp"
#include "model/fill/color.hpp"
#include "ooxml/xml/element.hpp"
#include "model/outline/line.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "model/shape/shape.hpp"
#include "model/transform/transform.hpp"

namespace dravo::pptx {

// What a p:style refers to; each part absent when not given.
struct ShapeStyleRefs {
  std::optional<Color> fill_color;  // a:fillRef with an index above 0
  std::optional<Color> text_color;  // a:fontRef
  std::optional<Line> line;         // a:lnRef with an index above 0 and a colour
  std::uint8_t effect = 0;          // a:effectRef, 0 to 3
};

ShapeStyleRefs read_shape_style(const ooxml::XmlElement* style, DrawingReadContext& ctx);

// The p:ph of a shape element: the "ph" of the "nvPr" of its first "nv…"
// child element; null when it is no placeholder.
const ooxml::XmlElement* shape_placeholder_element(const ooxml::XmlElement& shape);

// The ph's "type", "obj" when absent.
std::string_view placeholder_type_text(const ooxml::XmlElement& ph);

// Whether the context's layout is the title layout (titles are then
// centred titles).
bool layout_is_title(const ShapeTreeContext& tree_ctx);

// The frame of the placeholder a frameless placeholder shape inherits: the
// slide's own layout first, then the layout, then the current master.
std::optional<Transform> inherit_placeholder_frame(const Presentation& presentation, const ooxml::XmlElement& ph,
                                                   std::optional<PlaceholderKind> kind,
                                                   const ShapeTreeContext& tree_ctx);

std::optional<Shape> read_auto_shape(ReadContext& ctx, const ooxml::XmlElement& sp, const GroupSpace& space,
                                     const ShapeTreeContext& tree_ctx);

std::optional<Shape> read_connector(ReadContext& ctx, const ooxml::XmlElement& cxn, const GroupSpace& space,
                                    const ShapeTreeContext& tree_ctx);

}  // namespace dravo::pptx
