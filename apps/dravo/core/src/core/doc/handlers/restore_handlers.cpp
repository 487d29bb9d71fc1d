#include <set>
#include <utility>

#include "core/doc/handlers/document_handlers.hpp"
#include "core/doc/execute.hpp"
#include "model/presentation/lookups.hpp"
#include "model/section/sections.hpp"

namespace dravo::core {

EditResult handle_restore_slides(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RestoreSlides& c = std::get<RestoreSlides>(command);
  std::set<NodeId> entries;
  const std::size_t n = p.slides.size();
  for (std::size_t k = 0; k < c.slides.size(); ++k) {
    const auto& [index, slide] = c.slides[k];
    if (index > n + k) return std::unexpected(invalid_command("slide index " + decimal(index) + " out of range"));
    if (node_id_in_use(p, slide.id) || !entries.insert(slide.id).second)
      return std::unexpected(invalid_command("id " + decimal(slide.id) + " is already in use"));
  }
  DeleteSlides inverse;
  const bool keep = sections_kept_by_handler(p) && !p.sections.empty();
  // Nothing fails from here on: a command its caller drops gives its slides
  // up instead of having them copied.
  auto* owned = r.consumable == &command ? &std::get<RestoreSlides>(*r.consumable) : nullptr;
  for (std::size_t k = 0; k < c.slides.size(); ++k) {
    const std::uint32_t index = c.slides[k].first;
    const NodeId id = c.slides[k].second.id;
    reserve_slide_ids(p, c.slides[k].second);
    const auto at = p.slides.begin() + static_cast<std::ptrdiff_t>(index);
    if (owned)
      p.slides.insert(at, std::move(owned->slides[k].second));
    else
      p.slides.insert(at, c.slides[k].second);
    p.lookup.position[id] = index;
    r.changed_slides.push_back(id);
    inverse.ids.push_back(id);
    // Each slide joins the section of the one before it, as the repair
    // would place it.
    if (keep) section_ids::insert_at(p.sections, index, id);
    if (c.slides.size() <= kOrderStepsAtMost) p.slide_order.insert(index, id);
  }
  if (c.slides.size() > kOrderStepsAtMost) p.slide_order.drop();
  if (!c.slides.empty()) {
    r.slide_order_changed = true;
    r.sections_changed = r.sections_changed || keep;
  }
  return make_command(std::move(inverse));
}

EditResult handle_restore_slide_content(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RestoreSlideContent& c = std::get<RestoreSlideContent>(command);
  for (const Slide& s : c.slides)
    if (!slide_index_by_id(p, s.id)) return std::unexpected(error::UnknownSlide{s.id});
  std::vector<Slide> replaced;
  replaced.reserve(c.slides.size());
  for (const Slide& s : c.slides) {
    reserve_slide_ids(p, s);
    Slide* live = find_slide(p, s.id);
    replaced.push_back(std::exchange(*live, s));
    r.changed_slides.push_back(s.id);
  }
  RestoreSlideContent inverse;
  inverse.slides.assign(std::make_move_iterator(replaced.rbegin()), std::make_move_iterator(replaced.rend()));
  return make_command(std::move(inverse));
}

}  // namespace dravo::core
