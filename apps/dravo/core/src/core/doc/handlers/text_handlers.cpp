#include "core/doc/handlers/text_handlers.hpp"

#include "core/doc/edit_checks.hpp"
#include "core/doc/new_ids.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/patch/apply_patch.hpp"
#include "model/patch/text_upkeep.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"
#include "core/text/run_edits.hpp"

namespace dravo::core {
namespace {

Shape* live_shape(Presentation& p, NodeId id) {
  Slide* slide = slide_of_shape(p, id);
  return slide ? shape_tree_find_mut(slide->shapes, id) : nullptr;
}

CoreError cannot_hold_text(NodeId id) { return invalid_command("shape " + decimal(id) + " cannot hold text"); }

}  // namespace

std::expected<void, CoreError> check_body_props(const BodyProps& b) {
  if (b.columns < 1 || b.columns > 16)
    return std::unexpected(invalid_command(decimal(b.columns) + " text columns (1\u201316)"));
  if (b.column_spacing < 0) return std::unexpected(invalid_command("negative column spacing"));
  if (b.font_scale < 1000 || b.font_scale > 100000)
    return std::unexpected(invalid_command("font scale " + decimal(b.font_scale) + " out of range"));
  if (b.line_reduction > 100000)
    return std::unexpected(invalid_command("line reduction " + decimal(b.line_reduction) + " out of range"));
  return {};
}

EditResult handle_set_text_body(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTextBody& c = std::get<SetTextBody>(command);
  const NodeId id = TRY(resolve_reference(r, c.shape));
  const Shape* s = find_shape(p, id);
  if (!s) return std::unexpected(error::UnknownShape{id});
  if (!std::holds_alternative<ShapeAuto>(s->kind)) return std::unexpected(cannot_hold_text(id));
  TextBody body = *c.body;
  ensure_one_paragraph(body.paragraphs);
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, {id}));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    std::get<ShapeAuto>(live_shape(live, id)->kind).text = std::move(body);
    return {};
  });
}

EditResult handle_set_run_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetRunProps& c = std::get<SetRunProps>(command);
  TRY(check_text_range(p, c.shape, c.paragraph, c.from, c.to));
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, {c.shape}));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    Shape* s = live_shape(live, c.shape);
    auto* a = s ? std::get_if<ShapeAuto>(&s->kind) : nullptr;
    if (a && a->text && c.paragraph < a->text->paragraphs.size())
      set_run_props_in_range(a->text->paragraphs[c.paragraph].runs, c.from, c.to, *c.patch);
    return {};
  });
}

EditResult handle_set_paragraph_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetParagraphProps& c = std::get<SetParagraphProps>(command);
  for (std::uint32_t index : c.paragraphs) TRY(check_text_range(p, c.shape, index, 0, 0));
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, {c.shape}));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    Shape* s = live_shape(live, c.shape);
    auto* a = s ? std::get_if<ShapeAuto>(&s->kind) : nullptr;
    if (!a || !a->text) return {};
    for (std::uint32_t index : c.paragraphs)
      if (index < a->text->paragraphs.size()) apply_paragraph_patch(c.patch, a->text->paragraphs[index].props);
    return {};
  });
}

EditResult handle_set_body_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetBodyProps& c = std::get<SetBodyProps>(command);
  TRY(check_body_props(*c.props));
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, c.shapes));
  return in_slide_frame(p, slides, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    for (NodeId id : c.shapes) {
      Shape* s = live_shape(live, id);
      if (!s) return std::unexpected(error::UnknownShape{id});
      auto* a = std::get_if<ShapeAuto>(&s->kind);
      if (!a) return std::unexpected(cannot_hold_text(id));
      if (!a->text) {
        a->text.emplace();
        ensure_one_paragraph(a->text->paragraphs);
      }
      a->text->props = *c.props;
    }
    return {};
  });
}

}  // namespace dravo::core
