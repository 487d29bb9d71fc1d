#include "core/doc/handlers/geometry_handlers.hpp"

#include <algorithm>

#include "core/doc/slide_frame.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"
#include "model/patch/apply_patch.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

// The first adjust name the geometry has no value of.
std::expected<void, CoreError> check_adjust_names(const Preset& geometry,
                                                  const std::map<std::string, std::int64_t>& adjust) {
  if (adjust.empty()) return {};
  const auto defaults = preset_adjust_defaults(geometry);
  for (const auto& [name, value] : adjust) {
    const bool known =
        std::any_of(defaults.begin(), defaults.end(), [&](const auto& d) { return d.first == name; });
    if (!known)
      return std::unexpected(invalid_command(std::string(preset_name(geometry)) + " has no adjust value " + name));
  }
  return {};
}

}  // namespace

EditResult handle_set_geometry(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetGeometry& c = std::get<SetGeometry>(command);
  for (NodeId id : c.shapes) {
    const auto found = find_shape_with_slide(p, id);
    if (!found) return std::unexpected(error::UnknownShape{id});
    const auto* a = std::get_if<ShapeAuto>(&found->shape->kind);
    if (!a) return std::unexpected(invalid_command("shape " + decimal(id) + " is not an auto shape"));
    if (c.adjust) TRY(check_adjust_names(c.geometry ? *c.geometry : a->geometry, *c.adjust));
  }
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    for (NodeId id : c.shapes) {
      Slide* slide = slide_of_shape(live, id);
      Shape* s = slide ? shape_tree_find_mut(slide->shapes, id) : nullptr;
      auto* a = s ? std::get_if<ShapeAuto>(&s->kind) : nullptr;
      if (!a) continue;
      if (c.geometry && !(*c.geometry == a->geometry)) {
        a->geometry = *c.geometry;
        a->adjust.clear();
      }
      if (c.adjust) a->adjust = *c.adjust;
    }
    return {};
  });
}

EditResult handle_set_connector(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetConnector& c = std::get<SetConnector>(command);
  const auto found = find_shape_with_slide(p, c.shape);
  if (!found) return std::unexpected(error::UnknownShape{c.shape});
  if (!std::holds_alternative<Connector>(found->shape->kind))
    return std::unexpected(invalid_command("shape " + decimal(c.shape) + " is not a connector"));
  const NodeId slide_id = found->slide->id;
  return in_slide_frame(p, {slide_id}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    Slide& slide = *find_slide(live, slide_id);
    apply_connector_patch(c.patch, std::get<Connector>(shape_tree_find_mut(slide.shapes, c.shape)->kind));
    if (auto fault = validate_slide(slide)) return std::unexpected(invalid_command(std::move(fault->message)));
    return {};
  });
}

}  // namespace dravo::core
