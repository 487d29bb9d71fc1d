#pragma once
// Lookups by id in a presentation and the small upkeep helpers of its root.
// Every lookup here is a linear scan in slide order (a shape depth first, a
// group's own id before its children); none keeps an index. A Presentation
// has overloads of its own (presentation.hpp) that start from where its ids
// were last seen. Templates over
// the presentation records: they use slides (id, shapes, animations),
// customShows as custom_shows, show_settings, master, layouts and the
// layouts' shapes.

#include <algorithm>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/patch/text_upkeep.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo {

template <class Pres>
auto* find_slide(Pres& p, NodeId id) {
  auto it = std::find_if(p.slides.begin(), p.slides.end(), [&](const auto& s) { return s.id == id; });
  return it == p.slides.end() ? nullptr : &*it;
}

template <class Pres>
std::optional<std::size_t> slide_index_by_id(const Pres& p, NodeId id) {
  for (std::size_t i = 0; i < p.slides.size(); ++i) {
    if (p.slides[i].id == id) return i;
  }
  return std::nullopt;
}

template <class Pres>
auto* slide_of_shape(Pres& p, NodeId shape) {
  auto it = std::find_if(p.slides.begin(), p.slides.end(),
                         [&](const auto& s) { return shape_tree_find(s.shapes, shape) != nullptr; });
  return it == p.slides.end() ? nullptr : &*it;
}

template <class Pres>
const Shape* find_shape(const Pres& p, NodeId shape) {
  for (const auto& s : p.slides) {
    if (const Shape* found = shape_tree_find(s.shapes, shape)) return found;
  }
  return nullptr;
}

template <class Pres>
auto* find_slide_by_animation(Pres& p, NodeId animation) {
  auto it = std::find_if(p.slides.begin(), p.slides.end(), [&](const auto& s) {
    return std::any_of(s.animations.begin(), s.animations.end(), [&](const auto& a) { return a.id == animation; });
  });
  return it == p.slides.end() ? nullptr : &*it;
}

template <class Pres>
auto* find_custom_show(Pres& p, std::uint32_t id) {
  auto it = std::find_if(p.custom_shows.begin(), p.custom_shows.end(), [&](const auto& c) { return c.id == id; });
  return it == p.custom_shows.end() ? nullptr : &*it;
}

// Copies of the slides in the order of the ids, or the first id that names
// no slide.
template <class Pres>
auto clone_slides_by_id(const Pres& p, const std::vector<NodeId>& ids)
    -> std::expected<std::vector<std::decay_t<decltype(p.slides.front())>>, NodeId> {
  std::vector<std::decay_t<decltype(p.slides.front())>> out;
  for (NodeId id : ids) {
    const auto* s = find_slide(p, id);
    if (!s) return std::unexpected(id);
    out.push_back(*s);
  }
  return out;
}

// Copies of the shapes (found on any slide, into groups), or the first
// unknown id.
template <class Pres>
std::expected<std::vector<Shape>, NodeId> clone_shapes_by_id(const Pres& p, const std::vector<NodeId>& ids) {
  std::vector<Shape> out;
  for (NodeId id : ids) {
    const Shape* s = find_shape(p, id);
    if (!s) return std::unexpected(id);
    out.push_back(*s);
  }
  return out;
}

// Every text body without a paragraph gets one empty paragraph: auto
// shapes' text and table cells, into groups, on the slides, the master and
// the presentation's layouts.
inline void ensure_shape_paragraphs(std::vector<Shape>& shapes) {
  for (Shape& s : shapes) {
    if (auto* a = std::get_if<ShapeAuto>(&s.kind); a && a->text) ensure_one_paragraph(a->text->paragraphs);
    if (auto* t = std::get_if<Table>(&s.kind)) {
      for (auto& row : t->cells) {
        for (TableCell& c : row) ensure_one_paragraph(c.text.paragraphs);
      }
    }
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) ensure_shape_paragraphs(g->children);
  }
}

template <class Pres>
void ensure_text_paragraphs(Pres& p) {
  for (auto& s : p.slides) ensure_shape_paragraphs(s.shapes);
  ensure_shape_paragraphs(p.master.shapes);
  for (auto& l : p.layouts) ensure_shape_paragraphs(l.shapes);
}

// Drops ids of slides that no longer exist from every custom show, and
// clears the show settings' custom show when no custom show has its id;
// true when anything changed.
template <class Pres>
bool prune_custom_shows(Pres& p) {
  bool changed = false;
  for (auto& show : p.custom_shows) {
    const std::size_t before = show.slide_ids.size();
    std::erase_if(show.slide_ids, [&](NodeId id) { return !slide_index_by_id(p, id); });
    changed = changed || show.slide_ids.size() != before;
  }
  if (p.show_settings.custom_show && !find_custom_show(p, *p.show_settings.custom_show)) {
    p.show_settings.custom_show.reset();
    changed = true;
  }
  return changed;
}

// At least 6 bytes and beginning with "audio/", exactly.
inline bool is_audio_content_type(std::string_view content_type) {
  return content_type.size() >= 6 && content_type.starts_with("audio/");
}

}  // namespace dravo
