#include "core/doc/handlers/slide_setup_handlers.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/try.hpp"
#include "core/doc/edit_checks.hpp"
#include "core/doc/new_ids.hpp"
#include "core/doc/media_rule.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/presentation/lookups.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

std::optional<std::string> unless_empty(const std::optional<std::string>& text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::expected<void, CoreError> check_slides_exist(const Presentation& p, const std::vector<NodeId>& ids) {
  for (NodeId id : ids)
    if (!find_slide(p, id)) return std::unexpected(error::UnknownSlide{id});
  return {};
}

}  // namespace

EditResult handle_set_slide_layout(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetSlideLayout& c = std::get<SetSlideLayout>(command);
  const Slide* slide = find_slide(p, c.slide);
  if (!slide) return std::unexpected(error::UnknownSlide{c.slide});
  const LayoutKind& kind = c.layout.kind;
  const PresentationDesign design = slide_design_refs(p, *slide);
  if (kind.is_custom()) TRY(layout_reference_index(*design.layouts, kind));
  const Layout from = slide_layout(p, *slide);
  const Layout to = layout_for_design(design, kind, p.slide_size.width, p.slide_size.height);
  return in_slide_frame(p, {c.slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    switch_slide_layout(*find_slide(doc, c.slide), from, to);
    return number_new_shapes(doc, c.slide);
  });
}

EditResult handle_set_slides_hidden(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetSlidesHidden& c = std::get<SetSlidesHidden>(command);
  TRY(check_slides_exist(p, c.slides));
  std::vector<NodeId> ids = c.slides;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return in_slide_frame(p, ids, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (NodeId id : ids) find_slide(doc, id)->hidden = c.hidden;
    return {};
  });
}

EditResult handle_set_notes(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetNotes& c = std::get<SetNotes>(command);
  const NodeId slide = TRY(resolve_reference(r, c.slide));
  return in_slide_frame(p, {slide}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    find_slide(doc, slide)->notes = unless_empty(c.notes);
    return {};
  });
}

EditResult handle_set_alt_text(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetAltText& c = std::get<SetAltText>(command);
  const Slide* slide = live_slide_of_shape(p, c.shape);
  if (!slide) return std::unexpected(error::UnknownShape{c.shape});
  return in_slide_frame(p, {slide->id}, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    live_shape(doc, c.shape)->alt = unless_empty(c.alt);
    return {};
  });
}

EditResult handle_reset_slide(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const ResetSlide& c = std::get<ResetSlide>(command);
  TRY(check_slides_exist(p, c.slides));
  std::vector<Layout> layouts;
  layouts.reserve(c.slides.size());
  for (NodeId id : c.slides) layouts.push_back(slide_layout(p, *find_slide(p, id)));
  return in_slide_frame(p, c.slides, r, [&](Presentation& doc) -> std::expected<void, CoreError> {
    for (std::size_t i = 0; i < c.slides.size(); ++i) {
      reset_slide_placeholders(*find_slide(doc, c.slides[i]), layouts[i]);
      TRY(number_new_shapes(doc, c.slides[i]));
    }
    return {};
  });
}

}  // namespace dravo::core
