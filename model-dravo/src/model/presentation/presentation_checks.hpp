#pragma once
// The whole-document checks run when a document is loaded, and the next
// node id computed from its content. Templates over the presentation
// records: they use slides (id, design, layout, transition, shapes,
// animations), master and layouts (shapes, kind), designs (id, master,
// layouts) and sections of the presentation.

#include <algorithm>
#include <charconv>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "model/design/design_ops.hpp"
#include "model/ids/model_error.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/section/sections.hpp"
#include "model/slide/validate_slide.hpp"

namespace dravo {

namespace presentation_detail {
inline std::string decimal(std::uint64_t v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
}  // namespace presentation_detail

// Every id the next-id counter counts: slides, their shapes (into groups)
// and animations, the shapes of the master and the layouts, and those of
// every design's master and layouts.
template <class Pres>
std::vector<NodeId> document_node_ids(const Pres& p) {
  std::vector<NodeId> ids;
  for (const auto& slide : p.slides) {
    ids.push_back(slide.id);
    collect_node_ids(slide.shapes, ids);
    for (const auto& a : slide.animations) ids.push_back(a.id);
  }
  auto design_ids = [&](const auto& master, const auto& layouts) {
    collect_node_ids(master.shapes, ids);
    for (const auto& l : layouts) collect_node_ids(l.shapes, ids);
  };
  design_ids(p.master, p.layouts);
  for (const auto& d : p.designs) design_ids(d.master, d.layouts);
  return ids;
}

// One more than the largest of those ids (saturating); 1 when there is none.
template <class Pres>
NodeId next_node_id_from_content(const Pres& p) {
  NodeId largest = 0;
  for (NodeId id : document_node_ids(p)) largest = std::max(largest, id);
  return node_id_after(largest);
}

// The load check of node ids: none, or "node id {} is used twice" / "node
// id {} is above 9007199254740991".
template <class Pres>
std::optional<std::string> check_document_node_ids(const Pres& p) {
  return check_node_ids(document_node_ids(p));
}

// Slides, layout lists, design ids, the designs and custom layouts slides
// name, then the sections; the first fault only.
template <class Pres>
std::expected<void, ModelError> validate_presentation(const Pres& p) {
  for (const auto& s : p.slides) {
    if (auto f = validate_slide_content(s.id, s.transition, s.shapes, s.animations))
      return std::unexpected(ModelError::invalid_slide(f->slide, std::move(f->message)));
  }
  auto repeated = [](const auto& layouts) -> std::optional<ModelError> {
    if (const auto* l = first_repeated_layout(layouts))
      return ModelError::invalid_layouts("layout " + layout_kind_text(l->kind) + " is listed twice");
    return std::nullopt;
  };
  if (auto e = repeated(p.layouts)) return std::unexpected(*e);
  for (std::size_t i = 0; i < p.designs.size(); ++i) {
    const auto& d = p.designs[i];
    const bool reused = std::any_of(p.designs.begin(), p.designs.begin() + static_cast<std::ptrdiff_t>(i),
                                    [&](const auto& e) { return e.id == d.id; });
    if (d.id == 0 || reused)
      return std::unexpected(ModelError::invalid_layouts("design id " + presentation_detail::decimal(d.id) + " is 0 or used twice"));
    if (auto e = repeated(d.layouts)) return std::unexpected(*e);
  }
  for (const auto& s : p.slides) {
    if (s.design) {
      const bool exists = std::any_of(p.designs.begin(), p.designs.end(), [&](const auto& d) { return d.id == *s.design; });
      if (!exists)
        return std::unexpected(ModelError::invalid_layouts("slide " + presentation_detail::decimal(s.id) + " uses the missing design " +
                                                           presentation_detail::decimal(*s.design)));
    }
    if (s.layout.is_custom() && !find_layout_in_design(slide_design_refs(p, s), s.layout))
      return std::unexpected(ModelError::invalid_layouts("slide " + presentation_detail::decimal(s.id) + " uses the missing layout " +
                                                         layout_kind_text(s.layout)));
  }
  return check_sections(p.sections, p.slides);
}

}  // namespace dravo
