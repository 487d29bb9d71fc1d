#pragma once
// What every shape reader shares: the frame of a DrawingML transform mapped
// through the enclosing groups' coordinate space, the shape a reader starts
// from, and the non-visual properties of all shape kinds (hidden flag,
// aspect lock, click action).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "pptx/warnings/warnings.hpp"
#include "model/shape/shape.hpp"
#include "model/transform/transform.hpp"

namespace dravo::pptx {

// The model frame of a transform read inside `space`: position and size
// scaled and rounded half away from zero (saturating, NaN 0), rotation in
// degrees within [0, 360), flips as read.
Transform map_frame(const XfrmData& xfrm, const GroupSpace& space);

// Rounds half away from zero to a 64-bit integer, saturating; NaN gives 0.
std::int64_t round_to_emu(double value);

// The first child element whose local name has two characters or more and
// begins with "nv"; null without one.
const ooxml::XmlElement* first_nv_element(const ooxml::XmlElement& shape);

// The "name" of the cNvPr inside the shape's own non-visual element (by its
// local name); empty when absent.
std::string nv_shape_name(const ooxml::XmlElement& shape, std::string_view nv_name);

// The shape every reader starts from: the file id (cNvPr "id" of the first
// "nv…" element, 0 when absent or unreadable), the name from `nv_name`, the
// alternative text, no fill, the default line.
Shape start_shape(const ooxml::XmlElement& shape, std::string_view nv_name);

// Sets `hidden`, `lockAspect` and `clickAction` from the shape element's
// non-visual element; a mouse-over action draws "pptx.shape.mouseOver".
Shape apply_shape_nv_props(Shape shape, const ooxml::XmlElement& element, WarningSink& sink);

// The drawing reader context of one tree.
inline DrawingReadContext drawing_context(ReadContext& ctx, const ShapeTreeContext& tree_ctx) {
  return DrawingReadContext{ctx.warnings, tree_ctx.color_map};
}

}  // namespace dravo::pptx
