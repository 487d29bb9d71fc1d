#include <algorithm>
#include <set>

#include "core/doc/new_ids.hpp"
#include "core/doc/shape_edits.hpp"
#include "core/doc/handlers/shape_handlers.hpp"
#include "core/doc/shape_list_ops.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/align.hpp"
#include "model/shape/group_depth.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

struct ListPlace {
  std::vector<Shape>* list = nullptr;
  std::size_t index = 0;
};

// The list holding the shape (the top level or a group's members) and its
// position there.
ListPlace place_of(std::vector<Shape>& shapes, NodeId id) {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].id == id) return {&shapes, i};
  for (Shape& s : shapes) {
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) {
      if (ListPlace found = place_of(g->children, id); found.list) return found;
    }
  }
  return {};
}

std::uint32_t plus_one(std::uint32_t v) { return v == UINT32_MAX ? v : v + 1; }

}  // namespace

EditResult handle_z_order(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ZOrder& c = std::get<ZOrder>(command);
  const std::set<NodeId> ids(c.shapes.begin(), c.shapes.end());
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    for (NodeId id : slides) reorder_shapes(find_slide(live, id)->shapes, ids, c.op);
    return {};
  });
}

EditResult handle_distribute(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const Distribute& c = std::get<Distribute>(command);
  const NodeId slide_id = TRY(check_arrangement(p, c.shapes));
  const std::set<NodeId> ids(c.shapes.begin(), c.shapes.end());
  return in_slide_frame(p, {slide_id}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    std::vector<Shape*> listed;
    for (Shape& s : find_slide(live, slide_id)->shapes)
      if (ids.contains(s.id)) listed.push_back(&s);
    distribute_shapes(listed, c.axis);
    return {};
  });
}

EditResult handle_group(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const Group& c = std::get<Group>(command);
  if (c.shapes.size() < 2) return std::unexpected(invalid_command("a group needs at least two shapes"));
  const NodeId slide_id = TRY(check_arrangement(p, c.shapes));
  const std::set<NodeId> ids(c.shapes.begin(), c.shapes.end());
  {
    // The new group lies one level above its deepest member group.
    std::size_t deepest = 0;
    for (const Shape& s : find_slide(p, slide_id)->shapes)
      if (ids.contains(s.id)) deepest = std::max(deepest, group_depth(std::span<const Shape>(&s, 1)));
    if (deepest + 1 > kMaxGroupDepth)
      return std::unexpected(invalid_command("groups nest at most " + decimal(kMaxGroupDepth) + " levels deep"));
  }
  NewIdContext context = new_id_context(p);
  const NodeId group_id = TRY(resolve_new_shape_id(context, p, r, c.new_id));
  return in_slide_frame(p, {slide_id}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    Slide& slide = *find_slide(live, slide_id);
    std::size_t top = 0;
    for (std::size_t i = 0; i < slide.shapes.size(); ++i)
      if (ids.contains(slide.shapes[i].id)) top = i;
    const std::size_t at = top + 1 - ids.size();
    auto [members, others] = partition_selected(std::move(slide.shapes), ids);
    slide.shapes = std::move(others);
    std::uint32_t a = 0, b = 0;
    max_name_number(slide.shapes, a);
    max_name_number(members, b);
    Shape group = new_group_shape(std::move(members));
    group.id = group_id;
    group.name = "Group " + decimal(std::max(plus_one(a), plus_one(b)));
    slide.shapes.insert(slide.shapes.begin() + static_cast<std::ptrdiff_t>(at), std::move(group));
    return {};
  });
}

EditResult handle_ungroup(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const Ungroup& c = std::get<Ungroup>(command);
  const auto found = find_shape_with_slide(p, c.group);
  if (!found) return std::unexpected(error::UnknownShape{c.group});
  if (!std::holds_alternative<ShapeGroup>(found->shape->kind))
    return std::unexpected(invalid_command("shape " + decimal(c.group) + " is not a group"));
  const NodeId slide_id = found->slide->id;
  return in_slide_frame(p, {slide_id}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    const ListPlace place = place_of(find_slide(live, slide_id)->shapes, c.group);
    if (!place.list) return std::unexpected(error::UnknownShape{c.group});
    std::vector<Shape> members = ungroup_children((*place.list)[place.index]);
    auto& list = *place.list;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(place.index));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place.index), std::make_move_iterator(members.begin()),
                std::make_move_iterator(members.end()));
    return {};
  });
}

}  // namespace dravo::core
