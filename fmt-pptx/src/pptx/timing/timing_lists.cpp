/*
 * Picks the first usable start delay out of a condition list, and puts each clip that plays by
 * itself into a step of its own.
 */
#include "pptx/timing/timing_lists.hpp"

#include "ooxml/xml/values.hpp"

namespace dravo::pptx {

std::optional<std::uint32_t> first_cond_delay(const ooxml::XmlElement* cond_list) {
  if (!cond_list) return std::nullopt;
  // Child elements are taken whatever their name, and an unreadable delay does not end the search.
  for (const ooxml::XmlElement& c : ooxml::xml_child_elements(*cond_list)) {
    auto delay = ooxml::xml_attr(c, "delay");
    if (!delay) continue;
    if (auto v = ooxml::xml_parse_u32(*delay)) return v;
  }
  return std::nullopt;
}

std::vector<std::vector<ShapeMediaClip>> auto_media_step_groups(std::span<const ShapeMediaClip> clips) {
  std::vector<std::vector<ShapeMediaClip>> groups;
  for (const ShapeMediaClip& c : clips)
    if (c.clip.start == MediaStart::automatically) groups.push_back({c});
  return groups;
}

}  // namespace dravo::pptx
