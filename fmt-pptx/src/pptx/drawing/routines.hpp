#pragma once
// Small routines every part writer shares: the text of an integer attribute
// value, the cleaning of a text field's shown text, the fixed start of every
// shape tree, the numbering of a tree's shapes for their XML ids, the
// placeholder indexes of a slide's shapes and the attributes of a
// connector's glued ends.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/connector/connector.hpp"
#include "model/ids/node_id.hpp"
#include "ooxml/xml/writer.hpp"

namespace dravo {
struct Shape;
}

namespace dravo::pptx {

// Decimal text: a "-" for negatives, no "+", no grouping, no leading zeros.
std::string format_i64(std::int64_t v);

// The text without the code points U+0000 to U+001F and U+007F to U+009F
// (tab, line feed and carriage return included); everything else is kept,
// bytes that are not UTF-8 too.
std::string strip_control_chars(std::string_view text);

// Opens p:spTree and writes the tree's own group header (id 1, empty name,
// a zero frame); the tree stays open for the shapes.
void write_group_tree_start(ooxml::XmlWriter& w);

// Model shape id to XML shape id.
using XmlShapeIds = std::map<NodeId, std::uint32_t>;

// Numbers the shapes in pre-order (a group before its members, its members
// before its next sibling) from `counter`, which is left at the next free
// number.
void assign_xml_shape_ids(std::span<const Shape> shapes, std::uint32_t& counter, XmlShapeIds& ids);

// Shape id to placeholder index of every placeholder shape (groups walked)
// that has an index.
void collect_placeholder_indexes(std::span<const Shape> shapes, std::map<NodeId, std::uint32_t>& indexes);

// The element and attributes of one glued connector end.
struct ConnectorEndAttrs {
  std::string_view element;  // "a:stCxn" or "a:endCxn"
  std::string id;            // the glued shape's XML id
  std::string idx;           // the connection site
};
// None when the glued shape is not in the map (the end is then not
// written).
std::optional<ConnectorEndAttrs> connector_end_attrs(const XmlShapeIds& ids, std::string_view element,
                                                     const Attach& attach);

}  // namespace dravo::pptx
