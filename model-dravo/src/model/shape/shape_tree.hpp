#pragma once
// Operations on shape trees: a list of shapes in stacking order (the first
// at the back), groups holding lists of their own to any depth.
//
// Coordinates: a shape directly on a slide has its frame in slide EMU; a
// group's child has x and y as offsets from the group's top-left corner and
// the same scale (groups translate and never scale). A group's flips and
// rotation act on its children as a whole.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "coremodel/geometry/evaluate.hpp"
#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

// Depth first in list order, a group's own id before its children.
const Shape* shape_tree_find(std::span<const Shape> shapes, NodeId id);
// Every shape of a list is tested before that list's groups are entered.
// Ids are unique in a document, so both searches find the same shape.
Shape* shape_tree_find_mut(std::span<Shape> shapes, NodeId id);

// A child's frame (its transform inside a group whose absolute frame is
// `group`) in the space of the group's parent; the rotation is reduced to
// [0, 360).
Transform group_child_frame(const Transform& child, const Transform& group);

struct EnclosingFrames {
  bool found = false;
  std::vector<Transform> frames;  // absolute frames of the enclosing groups, outermost first
};
EnclosingFrames enclosing_group_frames(std::span<const Shape> shapes, NodeId id);

// The shape's frame in slide coordinates: its own transform when it lies
// directly in the list, else mapped through its groups; none when absent.
std::optional<Transform> shape_frame_in_tree(std::span<const Shape> shapes, NodeId id);

struct Bounds {
  double left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};
// The axis-aligned box of the frame's corners after rotation; flips do not
// matter.
Bounds rotated_frame_bounds(const Transform& frame);
// The box enclosing the shapes' unrotated frames (rotation 0, no flips);
// zeros for no shapes.
Transform selection_bounds(std::span<const Shape> shapes);

// The defaults of a shape the system builds: id 0, no name, no fill, a
// one-point line without fill, no placeholder.
Shape default_new_shape();
// A group around the children (stacking order kept), framed by their
// extent; the children's offsets become relative to it.
Shape new_group_shape(std::vector<Shape> children);
// Copies of a group's children with frames in the space the group lies in.
std::vector<Shape> ungroup_children(const Shape& group);
Shape new_chart_shape(ChartShape chart, const Transform& frame);
// A table shape over the frame: new_table for the rows and columns across
// the frame's width and height, with the defaults of a built shape (id 0,
// no name).
Shape new_table_shape(std::size_t rows, std::size_t cols, const Transform& frame);

// The connection sites in the shape's own box: an auto shape's geometry
// sites, the rectangle's for pictures, tables, charts and media, none for
// groups and connectors. Lists end with the centre.
std::vector<ConnectionSite> shape_connection_sites(const Shape& shape);
// Whether a connector end may be glued to this shape.
bool shape_takes_connectors(const Shape& shape);

// The ids of every connector, depth first in list order.
std::vector<NodeId> collect_connector_ids(std::span<const Shape> shapes);
// Detaches each connector end glued to itself, to a group or connector, or
// to a shape not in the tree; the ids of the connectors changed, in the
// order of collect_connector_ids.
std::vector<NodeId> detach_invalid_connector_ends(std::vector<Shape>& shapes);

// Raises `running` to every shape id, into groups.
void max_node_id(std::span<const Shape> shapes, NodeId& running);
// Media ids the shapes refer to (pictures, chart workbooks, media clips and
// their posters), each once, in the order first met.
std::vector<std::uint32_t> collect_media_ids(std::span<const Shape> shapes);
// Replaces, into groups, the glued shape id of each connector end that the
// map names (old id to new id).
void remap_connector_ends(std::vector<Shape>& shapes, const std::map<NodeId, NodeId>& map);
// Replaces the media ids that the map names; others stay.
void shape_tree_remap_media(std::vector<Shape>& shapes, const std::map<std::uint32_t, std::uint32_t>& map);
// Replaces links to slides by id through the map and removes those the map
// does not name (click actions with their tooltip, run hyperlinks in text
// and table cells). Links by position, URLs, custom shows stay.
void shape_tree_remap_slide_links(std::vector<Shape>& shapes, const std::map<NodeId, NodeId>& map);

// A built-in layout guessed from the placeholders of a slide's own list.
BuiltinLayout infer_layout_kind(std::span<const Shape> shapes);

// The stem of the shape's default name ("Title", "TextBox", "Rectangle").
std::string_view shape_kind_display_name(const Shape& shape);
// An empty name becomes the stem, a blank and the id.
void ensure_shape_name(Shape& shape);

}  // namespace dravo
