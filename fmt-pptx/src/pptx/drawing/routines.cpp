/*
 * Turns model values into the small pieces of slide XML that writers need. The numbering and the
 * connector lookup belong together: assign_xml_shape_ids fills the map that connector_end_attrs
 * searches, so the shapes must be numbered before a connector end is looked up.
 */
#include "pptx/drawing/routines.hpp"

#include <charconv>
#include <variant>

#include "model/shape/shape.hpp"

namespace dravo::pptx {

std::string format_i64(std::int64_t v) {
  // The longest value, the smallest 64-bit integer, takes 20 characters, so the conversion cannot
  // run out of room. No terminator is written; r.ptr marks the end.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string strip_control_chars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // Testing single bytes is enough here, since UTF-8 uses no byte below 0x80 inside a longer
    // sequence.
    if (c < 0x20 || c == 0x7F) continue;
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size()) {
      auto n = static_cast<unsigned char>(text[i + 1]);
      if (n >= 0x80 && n <= 0x9F) {
        // Skips the second byte of the pair as well; otherwise a stray continuation byte would
        // stay in the text.
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The header takes id 1, so shape numbers in the same tree have to start above it. The caller must
// close p:spTree.
void write_group_tree_start(ooxml::XmlWriter& w) {
  ooxml::xml_write_start(w, "p:spTree");
  ooxml::xml_write_start(w, "p:nvGrpSpPr");
  ooxml::xml_write_empty(w, "p:cNvPr", {{"id", "1"}, {"name", ""}});
  ooxml::xml_write_empty(w, "p:cNvGrpSpPr");
  ooxml::xml_write_empty(w, "p:nvPr");
  ooxml::xml_write_end(w, "p:nvGrpSpPr");
  ooxml::xml_write_start(w, "p:grpSpPr");
  ooxml::xml_write_start(w, "a:xfrm");
  ooxml::xml_write_empty(w, "a:off", {{"x", "0"}, {"y", "0"}});
  ooxml::xml_write_empty(w, "a:ext", {{"cx", "0"}, {"cy", "0"}});
  ooxml::xml_write_empty(w, "a:chOff", {{"x", "0"}, {"y", "0"}});
  ooxml::xml_write_empty(w, "a:chExt", {{"cx", "0"}, {"cy", "0"}});
  ooxml::xml_write_end(w, "a:xfrm");
  ooxml::xml_write_end(w, "p:grpSpPr");
}

// Group members are model shapes too, so the walks recurse; the model
// bounds group nesting (kMaxGroupDepth), which keeps the recursion shallow.
void assign_xml_shape_ids(std::span<const Shape> shapes, std::uint32_t& counter, XmlShapeIds& ids) {
  for (const Shape& s : shapes) {
    // The group takes its number before the recursion, and the counter is shared by reference, so
    // numbers stay unique across levels.
    ids[s.id] = counter++;
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) assign_xml_shape_ids(g->children, counter, ids);
  }
}

void collect_placeholder_indexes(std::span<const Shape> shapes, std::map<NodeId, std::uint32_t>& indexes) {
  for (const Shape& s : shapes) {
    if (s.placeholder && s.placeholder_idx) indexes[s.id] = *s.placeholder_idx;
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) collect_placeholder_indexes(g->children, indexes);
  }
}

std::optional<ConnectorEndAttrs> connector_end_attrs(const XmlShapeIds& ids, std::string_view element,
                                                     const Attach& attach) {
  auto it = ids.find(attach.shape);
  if (it == ids.end()) return std::nullopt;
  // The element is kept as a view, so the caller's text must outlive the result.
  return ConnectorEndAttrs{element, format_i64(it->second), format_i64(attach.site)};
}

}  // namespace dravo::pptx
