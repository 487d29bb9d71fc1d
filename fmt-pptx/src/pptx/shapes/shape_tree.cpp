/*
 * Gives a shape and its group members fresh ids from the presentation's counter and records old
 * and new ids in the caller's map, so that references by file id can be remapped afterwards.
 */
#include "pptx/shapes/shape_tree.hpp"

#include <utility>
#include <variant>

#include "shape/shape_tree.hpp"

namespace dravo::pptx {

std::vector<Shape> read_shape_tree(ReadContext&, const ooxml::XmlElement&, const GroupSpace&, const ShapeTreeContext&) {
  return {};
}

std::vector<Shape> read_design_shape_tree(ReadContext&, std::string_view, const ooxml::XmlElement&, const ColorMap&) {
  return {};
}

void renumber_shape(Presentation& presentation, Shape& shape, ShapeIdMap& ids) {
  // Depth first with an explicit stack, the group before its members.
  std::vector<Shape*> stack{&shape};
  while (!stack.empty()) {
    Shape* s = stack.back();
    stack.pop_back();
    NodeId old = s->id;
    s->id = presentation.next_id++;
    ensure_shape_name(*s);
    // When file ids repeat, the first shape visited keeps the entry. An id of 0 is not recorded.
    if (old != 0 && old <= 0xFFFFFFFFull) ids.try_emplace(static_cast<std::uint32_t>(old), s->id);
    if (auto* g = std::get_if<ShapeGroup>(&s->kind))
      for (auto it = g->children.rbegin(); it != g->children.rend(); ++it) stack.push_back(&*it);
  }
}

}  // namespace dravo::pptx
