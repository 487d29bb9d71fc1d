#pragma once
// The shape tree reader: the children of a p:spTree (or of a group, or of
// the branch of an alternate-content block) as model shapes in document
// order. Groups, alternate content and what the model cannot hold are
// handled here; the element readers give each kind its own part. Nothing
// here fails: what cannot be read is dropped with a warning.
//
// Groups nest at most kMaxGroupDepth deep in the model (the document's JSON
// must read back). A group found deeper is not kept as a group: its members
// join the enclosing group, placed through the deeper group's coordinate
// space, and one "pptx.shape.elementDropped" {name "grpSp"} tells of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/design/color_map.hpp"
#include "model/design/layout.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/package/read_context.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {

// Maps coordinates written inside a group onto the model's: a point (x, y)
// lands at (base_x + (x - off_x) * scale_x, base_y + (y - off_y) * scale_y).
// The bases are 0 except inside a group flattened into its enclosing group,
// whose members land where that group's frame puts them.
struct GroupSpace {
  std::int64_t off_x = 0;
  std::int64_t off_y = 0;
  double scale_x = 1.0;
  double scale_y = 1.0;
  double base_x = 0;
  double base_y = 0;
};

// What a tree is read against, built by the caller.
struct ShapeTreeContext {
  // The layout the slide uses in the presentation's design: searched for
  // the frames of placeholders without one, its kind classes titles.
  Layout layout;
  // The layout as read from the slide's own layout part, when it differs
  // from `layout`; searched first.
  std::optional<Layout> slide_layout;
  // The part whose relationships resolve the ids met in the tree.
  std::string part;
  // The colour map in force for the part (bg1, tx1, bg2, tx2).
  ColorMap color_map{};
};

// The shapes of the child elements of `tree` (a p:spTree, a p:grpSp, or an
// mc:Choice or mc:Fallback), with their file ids; the caller renumbers.
std::vector<Shape> read_shape_tree(ReadContext& ctx, const ooxml::XmlElement& tree, const GroupSpace& space,
                                   const ShapeTreeContext& tree_ctx);

// The shapes of a master's or layout's p:spTree that are not placeholders,
// with their links resolved through the part's relationships, fresh ids and
// default names, and their connector ends mapped to those ids (an end
// glued to no shape of the tree is dropped with
// "pptx.connector.missingShapes").
std::vector<Shape> read_design_shape_tree(ReadContext& ctx, std::string_view part, const ooxml::XmlElement& sp_tree,
                                          const ColorMap& color_map = {});

// Gives the shape (and, for a group, its members after it) the
// presentation's next ids and default names; the map records each file id
// not yet in it with its new id.
void renumber_shape(Presentation& presentation, Shape& shape, ShapeIdMap& ids);

}  // namespace dravo::pptx
