/*
 * Applies the section edits to a whole presentation by passing its section list and slides
 * together to the functions of the same names that do the work. Those overloads take the two lists
 * instead of a Presentation, so the calls do not recurse.
 */
#include "model/presentation/presentation_sections.hpp"

#include "model/section/sections.hpp"

namespace dravo {

std::expected<void, ModelError> check_sections(const Presentation& p) { return check_sections(p.sections, p.slides); }

void repair_sections(Presentation& p) { repair_sections(p.sections, p.slides); }

std::expected<std::size_t, ModelError> add_section(Presentation& p, std::string name, std::optional<NodeId> first) {
  return add_section(p.sections, p.slides, std::move(name), first);
}

std::expected<void, ModelError> move_section(Presentation& p, std::size_t from, std::size_t to) {
  return move_section(p.sections, p.slides, from, to);
}

std::expected<std::vector<std::pair<std::size_t, Slide>>, ModelError> remove_section(Presentation& p,
                                                                                     std::size_t index, bool keep) {
  return remove_section(p.sections, p.slides, index, keep);
}

std::expected<void, ModelError> move_slide(Presentation& p, NodeId id, std::size_t target) {
  // The position is looked up before anything moves; an id without a slide gives an empty index.
  return move_slide(p.sections, p.slides, id, target, slide_index_by_id(p, id));
}

}  // namespace dravo
