#pragma once
// Graphic frames that hold a table or a chart. Their frames are never
// rotated or flipped in the model. A chart keeps its embedded workbook only
// when its bytes say more than the workbook its data would make again.

#include <optional>

#include "ooxml/xml/element.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/shape_tree_read.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {

std::optional<Shape> read_table_frame(ReadContext& ctx, const ooxml::XmlElement& frame, const GroupSpace& space,
                                      const ShapeTreeContext& tree_ctx);

std::optional<Shape> read_chart_frame(ReadContext& ctx, const ooxml::XmlElement& frame, const GroupSpace& space,
                                      const ShapeTreeContext& tree_ctx);

}  // namespace dravo::pptx
