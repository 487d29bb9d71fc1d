/*
 * Puts slides back into a presentation, either at given places or as new content for slides still
 * there, and returns the command that reverses the step. Both handlers check every entry before
 * they change anything, so a refused command leaves the presentation as it was.
 */
#include <set>
#include <utility>

#include "core/doc/document_handlers.hpp"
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
    // Slides go in one after another, so entry k may use the length after k inserts: with 3
    // slides, indexes 3 then 4 pass, while 4 as the first entry is refused.
    if (index > n + k) return std::unexpected(invalid_command("slide index " + decimal(index) + " out of range"));
    if (node_id_in_use(p, slide.id) || !entries.insert(slide.id).second)
      return std::unexpected(invalid_command("id " + decimal(slide.id) + " is already in use"));
  }
  DeleteSlides inverse;
  const bool keep = sections_kept_by_handler(p) && !p.sections.empty();
  for (const auto& [index, slide] : c.slides) {
    reserve_slide_ids(p, slide);
    p.slides.insert(p.slides.begin() + static_cast<std::ptrdiff_t>(index), slide);
    p.lookup.position[slide.id] = index;
    r.changed_slides.push_back(slide.id);
    inverse.ids.push_back(slide.id);
    // Each slide joins the section of the one before it, as the repair
    // would place it.
    if (keep) section_ids::insert_at(p.sections, index, slide.id);
    // A short list updates the order slide by slide; a longer one drops it once, after the loop.
    if (c.slides.size() <= kOrderStepsAtMost) p.slide_order.insert(index, slide.id);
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
  // Reversed for a slide named twice: contents A then B over X replace X then A, so the inverse
  // writes A, then X, and ends on X.
  inverse.slides.assign(std::make_move_iterator(replaced.rbegin()), std::make_move_iterator(replaced.rend()));
  return make_command(std::move(inverse));
}

}  // namespace dravo::core
