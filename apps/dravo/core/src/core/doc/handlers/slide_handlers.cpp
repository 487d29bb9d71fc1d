#include "core/doc/handlers/slide_handlers.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "base/try.hpp"
#include "model/design/layout_shapes.hpp"
#include "core/doc/execute.hpp"
#include "core/doc/new_ids.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/presentation_sections.hpp"
#include "model/section/sections.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {
namespace {

std::string ids_count_message(std::size_t needed, std::size_t given) {
  return "expected 0 or " + decimal(needed) + " new ids, got " + decimal(given);
}

std::optional<std::int64_t> slot(const std::vector<std::int64_t>& ids, std::size_t i) {
  if (ids.empty()) return std::nullopt;
  return ids[i];
}

// Gives every shape, a group before its members, the next requested id;
// old id to new id into `map`.
std::expected<void, CoreError> renumber_shapes(std::vector<Shape>& shapes, const std::vector<std::int64_t>& ids,
                                               std::size_t& next, NewIdContext& context, Presentation& p,
                                               ChangeRecorder& r, std::map<NodeId, NodeId>& map) {
  for (Shape& s : shapes) {
    const NodeId id = TRY(resolve_new_shape_id(context, p, r, slot(ids, next)));
    ++next;
    map[s.id] = id;
    s.id = id;
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) TRY(renumber_shapes(g->children, ids, next, context, p, r, map));
  }
  return {};
}

DravoCommand delete_one(NodeId id) { return make_command(DeleteSlides{{id}}); }

// A new slide now standing at `at`: recorded, and put into the sections
// when this handler keeps them (see sections_kept_by_handler).
void note_inserted(Presentation& p, std::size_t at, bool keep_sections, ChangeRecorder& r) {
  const NodeId id = p.slides[at].id;
  r.changed_slides.push_back(id);
  r.slide_order_changed = true;
  p.slide_order.insert(at, id);
  // Where the new slide stands, so that finding it does not walk the deck.
  p.lookup.position[id] = at;
  if (keep_sections && !p.sections.empty()) {
    section_ids::insert_at(p.sections, at, id);
    r.sections_changed = true;
  }
}

// Whether putting the slide at `index` back there, once it left, brings it
// into the section it is in now: a slide put in place joins the section of
// the slide before it, the first section when it is first.
bool return_keeps_section(const std::vector<Section>& sections, std::size_t index) {
  return section_ids::section_at(sections, index) ==
         (index == 0 ? std::optional<std::size_t>(0) : section_ids::section_at(sections, index - 1));
}

// The inverse, and when the sections are not what it leaves them, the
// sections as they were put back after it.
DravoCommand with_sections(DravoCommand inverse, std::optional<std::vector<Section>> sections) {
  if (!sections) return inverse;
  std::vector<DravoCommand> parts;
  parts.reserve(2);
  parts.push_back(std::move(inverse));
  parts.push_back(make_command(RestoreSections{std::move(*sections)}));
  return make_compound(std::move(parts));
}

}  // namespace

EditResult handle_add_slide(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const AddSlide& c = std::get<AddSlide>(command);
  std::size_t at = 0;
  if (c.after) {
    const NodeId after = TRY(resolve_reference(r, *c.after));
    auto index = slide_index_by_id(p, after);
    if (!index) return std::unexpected(error::UnknownSlide{after});
    at = *index + 1;
  }
  if (c.layout.kind.is_custom()) TRY(layout_reference_index(p.layouts, c.layout.kind));

  // The layout's content placeholders, then the date, footer and number
  // that the master's header and footer settings ask for.
  const Layout layout = clone_layout(p, c.layout.kind);
  Slide slide;
  slide.layout = c.layout.kind;
  slide.shapes = shapes_from_layout(layout);
  for (Shape& s : header_footer_shapes(p.master.header_footer, c.layout.kind, layout.placeholders,
                                       p.master.placeholders, p.slide_size.width, p.slide_size.height))
    slide.shapes.push_back(std::move(s));

  ensure_shape_paragraphs(slide.shapes);
  const std::size_t needed = 1 + slide.shapes.size();
  if (!c.new_ids.empty() && c.new_ids.size() != needed)
    return std::unexpected(invalid_command(ids_count_message(needed, c.new_ids.size())));
  NewIdContext context = new_id_context(p);
  slide.id = TRY(resolve_new_id(context, p, r, slot(c.new_ids, 0)));
  for (std::size_t i = 0; i < slide.shapes.size(); ++i) {
    Shape& s = slide.shapes[i];
    s.id = TRY(resolve_new_shape_id(context, p, r, slot(c.new_ids, i + 1)));
    ensure_shape_name(s);
  }
  const NodeId id = slide.id;
  const bool keep = sections_kept_by_handler(p);
  p.slides.insert(p.slides.begin() + static_cast<std::ptrdiff_t>(at), std::move(slide));
  note_inserted(p, at, keep, r);
  return delete_one(id);
}

EditResult handle_delete_slides(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DeleteSlides& c = std::get<DeleteSlides>(command);
  std::vector<NodeId> listed(c.ids.begin(), c.ids.end());
  std::sort(listed.begin(), listed.end());
  if (std::adjacent_find(listed.begin(), listed.end()) != listed.end())
    return std::unexpected(invalid_command("a slide is listed twice"));
  std::vector<std::size_t> at;
  at.reserve(c.ids.size());
  for (NodeId id : c.ids) {
    auto index = slide_index_by_id(p, id);
    if (!index) return std::unexpected(error::UnknownSlide{id});
    at.push_back(*index);
  }
  std::sort(at.begin(), at.end());
  if (at.empty()) return make_command(RestoreSlides{});
  const bool keep = sections_kept_by_handler(p) && !p.sections.empty();
  std::optional<std::vector<Section>> sections_before;
  if (keep && !std::all_of(at.begin(), at.end(), [&](std::size_t i) { return return_keeps_section(p.sections, i); }))
    sections_before = p.sections;
  if (keep) {
    for (auto it = at.rbegin(); it != at.rend(); ++it) section_ids::remove_at(p.sections, *it);
    r.sections_changed = true;
  }
  RestoreSlides inverse;
  inverse.slides.reserve(at.size());
  // Only the boxes behind the first deleted slide close up.
  std::vector<Slide> taken = p.slides.take(at);
  for (std::size_t k = 0; k < at.size(); ++k) {
    r.deleted_slides.push_back(taken[k].id);
    inverse.slides.emplace_back(static_cast<std::uint32_t>(at[k]), std::move(taken[k]));
  }
  r.slide_order_changed = true;
  // Each step of the order text moves what follows it: many slides at
  // once are cheaper written anew.
  if (at.size() > kOrderStepsAtMost)
    p.slide_order.drop();
  else
    for (auto it = at.rbegin(); it != at.rend(); ++it) p.slide_order.erase(*it);
  return with_sections(make_command(std::move(inverse)), std::move(sections_before));
}

EditResult handle_duplicate_slide(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DuplicateSlide& c = std::get<DuplicateSlide>(command);
  auto index = slide_index_by_id(p, c.id);
  if (!index) return std::unexpected(error::UnknownSlide{c.id});
  Slide copy = p.slides[*index];
  const std::size_t needed = 1 + count_shapes(copy.shapes);
  if (!c.new_ids.empty() && c.new_ids.size() != needed)
    return std::unexpected(invalid_command(ids_count_message(needed, c.new_ids.size())));
  NewIdContext context = new_id_context(p);
  copy.id = TRY(resolve_new_id(context, p, r, slot(c.new_ids, 0)));
  std::map<NodeId, NodeId> map;
  std::size_t next = 1;
  TRY(renumber_shapes(copy.shapes, c.new_ids, next, context, p, r, map));
  auto through = [&](NodeId id) {
    auto it = map.find(id);
    return it == map.end() ? id : it->second;
  };
  for (Animation& a : copy.animations) {
    a.id = TRY(resolve_new_id(context, p, r, std::nullopt));
    a.shape = through(a.shape);
    if (a.start_on) {
      if (auto* shape = std::get_if<std::uint64_t>(&*a.start_on)) *shape = through(*shape);
      if (auto* mark = std::get_if<StartOnBookmark>(&*a.start_on)) mark->shape = through(mark->shape);
    }
  }
  remap_connector_ends(copy.shapes, map);
  const NodeId id = copy.id;
  const bool keep = sections_kept_by_handler(p);
  p.slides.insert(p.slides.begin() + static_cast<std::ptrdiff_t>(*index + 1), std::move(copy));
  note_inserted(p, *index + 1, keep, r);
  return delete_one(id);
}

EditResult handle_move_slide(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const MoveSlide& c = std::get<MoveSlide>(command);
  const NodeId id = TRY(resolve_reference(r, c.id));
  auto index = slide_index_by_id(p, id);
  if (!index) return std::unexpected(error::UnknownSlide{id});
  // Sections the handler keeps change with every move; moving back puts
  // them back unless the slide then lands in another section.
  const bool keep = sections_kept_by_handler(p) && !p.sections.empty();
  std::optional<std::vector<Section>> sections_before;
  if (keep && c.to_index != *index && !return_keeps_section(p.sections, *index)) sections_before = p.sections;
  if (auto moved = move_slide(p, id, c.to_index); !moved) return std::unexpected(model_error_text(moved.error()));
  if (c.to_index != *index) {
    p.slide_order.move(*index, c.to_index);
    // Where the slide now is, so that the next edit naming it finds it at once.
    p.lookup.position[id] = c.to_index;
    r.slide_order_changed = true;
    if (keep) r.sections_changed = true;
  }
  // The undo names the real id: the temporary one means nothing outside this step.
  return with_sections(make_command(MoveSlide{static_cast<std::int64_t>(id), static_cast<std::uint32_t>(*index)}),
                       std::move(sections_before));
}

EditResult handle_set_slide_background(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetSlideBackground& c = std::get<SetSlideBackground>(command);
  Slide* slide = find_slide(p, c.slide);
  if (!slide) return std::unexpected(error::UnknownSlide{c.slide});
  std::optional<DravoCommand> inverse;
  if (!slide->background) {
    inverse = make_command(SetSlideBackground{c.slide, std::nullopt});
  } else if (const auto* fill = std::get_if<Fill>(&*slide->background)) {
    inverse = make_command(SetSlideBackground{c.slide, Indirect<Fill>(*fill)});
  } else {
    // A style, picture, gradient or pattern background comes back with the
    // slide itself: putting it back through the background command would
    // check it again as if the page had sent it, and refuse a style.
    inverse = make_command(RestoreSlideContent{{*slide}});
  }
  if (c.fill)
    slide->background = SlideBackground(Background(**c.fill));
  else
    slide->background.reset();
  r.changed_slides.push_back(c.slide);
  return std::move(*inverse);
}

}  // namespace dravo::core
