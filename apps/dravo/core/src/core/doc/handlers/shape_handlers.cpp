#include "core/doc/handlers/shape_handlers.hpp"

#include "core/doc/new_ids.hpp"
#include "core/doc/shape_edits.hpp"
#include "core/doc/shape_list_ops.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/slide/slide_ops.hpp"
#include "model/table/table_ops.hpp"

namespace dravo::core {
namespace {

// Sets one flag of each listed shape, found at any depth.
template <class Set>
EditResult set_on_shapes(Presentation& p, const std::vector<NodeId>& ids, ChangeRecorder& r, Set set) {
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, ids));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    for (NodeId id : ids) {
      Slide* slide = slide_of_shape(live, id);
      Shape* s = slide ? shape_tree_find_mut(slide->shapes, id) : nullptr;
      if (!s) return std::unexpected(error::UnknownShape{id});
      set(*s);
    }
    return {};
  });
}

// Removes the shape from whichever list holds it; false when absent.
bool remove_from_tree(std::vector<Shape>& shapes, NodeId id) {
  for (auto it = shapes.begin(); it != shapes.end(); ++it) {
    if (it->id == id) {
      shapes.erase(it);
      return true;
    }
  }
  for (Shape& s : shapes)
    if (auto* g = std::get_if<ShapeGroup>(&s.kind); g && remove_from_tree(g->children, id)) return true;
  return false;
}

}  // namespace

EditResult handle_add_shape(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const AddShape& c = std::get<AddShape>(command);
  const auto slide_index = slide_index_by_id(p, c.slide);
  if (!slide_index) return std::unexpected(error::UnknownSlide{c.slide});
  const std::size_t count = p.slides[*slide_index].shapes.size();
  const std::size_t at = c.index ? *c.index : count;
  if (at > count)
    return std::unexpected(invalid_command("shape index " + decimal(at) + " out of range 0..=" + decimal(count)));
  TRY(check_new_group_depth(*c.shape));
  NewIdContext context = new_id_context(p);
  Shape shape = TRY(build_new_shape(p, *c.shape, context, r));
  return in_slide_frame(p, {c.slide}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    Slide& slide = *find_slide(live, c.slide);
    slide.shapes.insert(slide.shapes.begin() + static_cast<std::ptrdiff_t>(at), std::move(shape));
    if (auto fault = validate_slide(slide)) return std::unexpected(invalid_command(std::move(fault->message)));
    return {};
  });
}

EditResult handle_delete_shapes(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DeleteShapes& c = std::get<DeleteShapes>(command);
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.ids));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    for (NodeId slide_id : slides) {
      Slide& slide = *find_slide(live, slide_id);
      for (NodeId id : c.ids) remove_from_tree(slide.shapes, id);
      remove_empty_groups(slide.shapes);
    }
    return {};
  });
}

EditResult handle_set_transform(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTransform& c = std::get<SetTransform>(command);
  std::vector<NodeId> ids;
  for (const auto& [id, t] : c.shapes) {
    TRY(check_transform(t));
    ids.push_back(id);
  }
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, ids));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    for (const auto& [id, t] : c.shapes) {
      Slide* slide = slide_of_shape(live, id);
      Shape* s = slide ? shape_tree_find_mut(slide->shapes, id) : nullptr;
      if (!s) return std::unexpected(error::UnknownShape{id});
      const Transform old = s->transform;
      if (auto* table = std::get_if<Table>(&s->kind); table && (t.w != old.w || t.h != old.h))
        table_grid_resize(*table, t.w, t.h);
      if (auto* g = std::get_if<ShapeGroup>(&s->kind)) {
        const double sx = old.w == 0 ? 1.0 : static_cast<double>(t.w) / static_cast<double>(old.w);
        const double sy = old.h == 0 ? 1.0 : static_cast<double>(t.h) / static_cast<double>(old.h);
        if (sx != 1.0 || sy != 1.0) scale_group_children(g->children, sx, sy);
      }
      s->transform = t;
    }
    return {};
  });
}

EditResult handle_set_shape_style(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetShapeStyle& c = std::get<SetShapeStyle>(command);
  return set_on_shapes(p, c.shapes, r, [&](Shape& s) { apply_shape_style(s, c.fill, c.line); });
}

EditResult handle_set_name(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetName& c = std::get<SetName>(command);
  return set_on_shapes(p, {c.shape}, r, [&](Shape& s) { s.name = c.name; });
}

EditResult handle_set_shapes_hidden(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetShapesHidden& c = std::get<SetShapesHidden>(command);
  return set_on_shapes(p, c.shapes, r, [&](Shape& s) { s.hidden = c.hidden; });
}

EditResult handle_set_lock_aspect(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetLockAspect& c = std::get<SetLockAspect>(command);
  return set_on_shapes(p, c.shapes, r, [&](Shape& s) { s.lock_aspect = c.locked; });
}

}  // namespace dravo::core
