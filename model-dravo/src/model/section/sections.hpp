#pragma once
// Keeping the section list in step with the slide order. When there are
// sections, their slide ids joined in section order are exactly the slide
// ids in slide order: every slide in one section, sections consecutive. An
// empty list always holds.
//
// The operations work on the presentation's section list and slide list;
// a slide is any record with a NodeId member `id`. The id-level work is in
// the section_ids functions; the templates apply it to the slide list.

#include <algorithm>
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/ids/model_error.hpp"
#include "model/ids/node_id.hpp"
#include "model/section/section.hpp"

namespace dravo {

inline constexpr std::string_view kDefaultSectionName = "Default Section";

namespace section_ids {

std::expected<void, ModelError> check(std::span<const Section> sections, std::span<const NodeId> slides);
void repair(std::vector<Section>& sections, std::span<const NodeId> slides);
std::expected<std::size_t, ModelError> add(std::vector<Section>& sections, std::span<const NodeId> slides,
                                           std::string name, std::optional<NodeId> first);
// Moves the section and answers the new slide order as positions into the
// old slide list.
std::expected<std::vector<std::size_t>, ModelError> move(std::vector<Section>& sections,
                                                         std::span<const NodeId> slides, std::size_t from,
                                                         std::size_t to);
// Removes the section; answers the ids of the slides to delete (empty when
// they are kept).
std::expected<std::vector<NodeId>, ModelError> remove(std::vector<Section>& sections, std::size_t index, bool keep);
// After a slide moved to `target` of the new order `slides`: puts its id
// into the section of the slide before it and repairs.
void place_moved_slide(std::vector<Section>& sections, std::span<const NodeId> slides, std::size_t target);

// The edits below keep sections that already hold every slide once, in
// order, in step with one slide added, removed or moved, in time that does
// not grow with the deck (only with the number of sections). `slide_count`
// is the number of slides before the change.
//
// Whether the sections hold as many ids as there are slides: the cheap
// sign that they are in step (which every edit leaves them), and that the
// edits below may be used.
bool counts_match(std::span<const Section> sections, std::size_t slide_count);
// The section holding the slide at `index` of the slide order; none when
// the index lies past the last section's ids.
std::optional<std::size_t> section_at(std::span<const Section> sections, std::size_t index);
// A slide put at `index` joins the section of the slide before it (the
// first section when it is first), right behind that slide: where the
// repair would put it.
void insert_at(std::vector<Section>& sections, std::size_t index, NodeId id);
// The id of the slide at `index` leaves its section (the section stays,
// even when it becomes empty).
void remove_at(std::vector<Section>& sections, std::size_t index);

}  // namespace section_ids

template <class Slides>
std::vector<NodeId> slide_id_list(const Slides& slides) {
  std::vector<NodeId> ids;
  ids.reserve(slides.size());
  for (const auto& s : slides) ids.push_back(s.id);
  return ids;
}

// "sections must hold every slide once, in slide order" as InvalidSections.
template <class Slides>
std::expected<void, ModelError> check_sections(const std::vector<Section>& sections, const Slides& slides) {
  return section_ids::check(sections, slide_id_list(slides));
}

// Names and order stay; ids of missing slides go; a slide in no section, or
// in a section before its predecessor's, joins its predecessor's section.
template <class Slides>
void repair_sections(std::vector<Section>& sections, const Slides& slides) {
  section_ids::repair(sections, slide_id_list(slides));
}

// A new section, starting at `first` when given; the index of the new
// section. UnknownSlide when `first` is not a slide.
template <class Slides>
std::expected<std::size_t, ModelError> add_section(std::vector<Section>& sections, const Slides& slides,
                                                   std::string name, std::optional<NodeId> first) {
  return section_ids::add(sections, slide_id_list(slides), std::move(name), first);
}

// Moves a section and its slides with it. InvalidSections "section index out
// of range 0..{count}" when either index is not below the count.
template <class Slides>
std::expected<void, ModelError> move_section(std::vector<Section>& sections, Slides& slides, std::size_t from,
                                             std::size_t to) {
  auto order = section_ids::move(sections, slide_id_list(slides), from, to);
  if (!order) return std::unexpected(std::move(order.error()));
  Slides moved;
  moved.reserve(slides.size());
  for (std::size_t i : *order) moved.push_back(std::move(slides[i]));
  slides = std::move(moved);
  return {};
}

// Removes a section. Kept slides join the section before (or, for the first
// section, the one after); otherwise its slides are deleted and answered
// with the positions they had, in ascending order. InvalidSections
// "no section {index}" when there is none.
template <class Slides, class Slide = typename Slides::value_type>
std::expected<std::vector<std::pair<std::size_t, Slide>>, ModelError> remove_section(std::vector<Section>& sections,
                                                                                     Slides& slides,
                                                                                     std::size_t index, bool keep) {
  auto gone = section_ids::remove(sections, index, keep);
  if (!gone) return std::unexpected(std::move(gone.error()));
  std::vector<std::pair<std::size_t, Slide>> deleted;
  if (gone->empty()) return deleted;
  Slides rest;
  for (std::size_t i = 0; i < slides.size(); ++i) {
    if (std::find(gone->begin(), gone->end(), slides[i].id) != gone->end())
      deleted.emplace_back(i, std::move(slides[i]));
    else
      rest.push_back(std::move(slides[i]));
  }
  slides = std::move(rest);
  return deleted;
}

// Moves the slide to `target`; when it moved and there are sections, it
// joins the section of the slide now before it (the first section when it
// is first or that slide is in none). UnknownSlide; SlideIndexOutOfRange.
// `from`, when given, is where the slide is (found by its id otherwise).
template <class Slides>
std::expected<void, ModelError> move_slide(std::vector<Section>& sections, Slides& slides, NodeId id,
                                           std::size_t target, std::optional<std::size_t> from_hint = std::nullopt) {
  using Slide = typename Slides::value_type;
  auto it = from_hint && *from_hint < slides.size() && slides[*from_hint].id == id
                ? slides.begin() + static_cast<std::ptrdiff_t>(*from_hint)
                : std::find_if(slides.begin(), slides.end(), [&](const Slide& s) { return s.id == id; });
  if (it == slides.end()) return std::unexpected(ModelError::unknown_slide(id));
  if (target >= slides.size()) return std::unexpected(ModelError::slide_index_out_of_range(target, slides.size()));
  const auto from = static_cast<std::size_t>(it - slides.begin());
  if (from == target) return {};
  const bool in_step = section_ids::counts_match(sections, slides.size());
  // Only the slides between the two places shift, each by one (a list
  // that moves its own slides shifts only their boxes).
  if constexpr (requires { slides.move(from, target); }) {
    slides.move(from, target);
  } else {
    Slide moving = std::move(*it);
    const auto first = slides.begin();
    const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(target);
    if (from < target)
      std::move(first + f + 1, first + t + 1, first + f);
    else
      std::move_backward(first + t, first + f, first + f + 1);
    slides[target] = std::move(moving);
  }
  if (sections.empty()) return {};
  if (in_step) {
    section_ids::remove_at(sections, from);
    section_ids::insert_at(sections, target, id);
  } else {
    section_ids::place_moved_slide(sections, slide_id_list(slides), target);
  }
  return {};
}

}  // namespace dravo
