#include "pptx/read/sections.hpp"

#include <string_view>
#include <unordered_set>

#include "base/ascii.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/package/relationships.hpp"
#include "ooxml/xml/values.hpp"
#include "model/presentation/presentation_sections.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

std::optional<std::uint32_t> first_id_number(const XmlElement& el) {
  for (const ooxml::XmlAttribute& a : el.attrs)
    if (a.name == "id") return ooxml::xml_parse_u32(a.value);
  return std::nullopt;
}

const ooxml::XmlAttribute* first_id_attr(const XmlElement& el) {
  for (const ooxml::XmlAttribute& a : el.attrs)
    if (a.name == "id") return &a;
  return nullptr;
}

std::string_view trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<NodeId> resolve_show_slide(const XmlElement& sld, const ooxml::Package& pkg,
                                         const ooxml::PartName& main_part, const SlideIdsByPart& slide_ids_by_part) {
  const ooxml::XmlAttribute* rid = first_id_attr(sld);
  if (!rid) return std::nullopt;
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, main_part.view());
  if (!rels) return std::nullopt;
  const ooxml::Relationship* rel = ooxml::find_relationship_by_id(*rels, rid->value);
  if (!rel || rel->target_mode != ooxml::TargetMode::Internal) return std::nullopt;
  auto target = ooxml::resolve_relative_target(main_part, rel->target);
  if (!target) return std::nullopt;
  auto it = slide_ids_by_part.find(target->str());
  if (it == slide_ids_by_part.end()) return std::nullopt;
  return it->second;
}

}  // namespace

void read_sections(Presentation& p, const XmlElement& main_root, const SlideNumbers& slide_numbers,
                   WarningSink& sink) {
  const XmlElement* list = find_sections_ext(ooxml::xml_child(main_root, "extLst"));
  if (!list) return;
  std::unordered_set<NodeId> placed;
  for (const XmlElement& el : ooxml::xml_child_elements(*list)) {
    if (el.name != "section") continue;
    Section section;
    section.name = std::string(ooxml::xml_attr(el, "name").value_or(""));
    const XmlElement* ids = ooxml::xml_child(el, "sldIdLst");
    std::size_t pos = 0;
    while (const XmlElement* sld_id = next_sld_id_child(ids, pos)) {
      auto number = first_id_number(*sld_id);
      if (!number) continue;
      for (const auto& [n, slide] : slide_numbers) {
        if (n != *number) continue;
        if (placed.insert(slide).second) section.slide_ids.push_back(slide);
        break;
      }
    }
    p.sections.push_back(std::move(section));
  }
  if (p.sections.empty()) return;
  std::vector<NodeId> listed;
  for (const Section& s : p.sections) listed.insert(listed.end(), s.slide_ids.begin(), s.slide_ids.end());
  std::vector<NodeId> order;
  for (const Slide& s : p.slides) order.push_back(s.id);
  if (listed != order) warnings_push(sink, NewWarning("pptx.sections.reordered"));
  repair_sections(p);
}

void read_custom_shows(Presentation& p, const XmlElement& main_root, const ooxml::Package& pkg,
                       const ooxml::PartName& main_part, const SlideIdsByPart& slide_ids_by_part, WarningSink& sink) {
  const XmlElement* list = ooxml::xml_child(main_root, "custShowLst");
  if (!list) return;
  for (const XmlElement& el : ooxml::xml_child_elements(*list)) {
    if (el.name != "custShow") continue;
    auto id_text = ooxml::xml_attr(el, "id");
    auto id = id_text ? ooxml::xml_parse_u32(*id_text) : std::nullopt;
    if (!id) {
      warnings_push(sink, NewWarning("pptx.customShow.noId"));
      continue;
    }
    std::string name(trim(ooxml::xml_attr(el, "name").value_or("")));
    bool clash = name.empty();
    for (const CustomShow& shown : p.custom_shows) {
      if (clash) break;
      clash = shown.id == *id || ascii_iequals(shown.name, name);
    }
    if (clash) {
      warnings_push(sink, NewWarning("pptx.customShow.dropped").with_param("name", name));
      continue;
    }
    CustomShow show{*id, name, {}};
    const XmlElement* slides = ooxml::xml_child(el, "sldLst");
    std::size_t pos = 0;
    while (const XmlElement* sld = next_sld_child(slides, pos)) {
      if (auto slide = resolve_show_slide(*sld, pkg, main_part, slide_ids_by_part)) show.slide_ids.push_back(*slide);
      else warnings_push(sink, NewWarning("pptx.customShow.missingSlide").with_param("name", name));
    }
    p.custom_shows.push_back(std::move(show));
  }
}

void report_unread_parts(const ooxml::Package& pkg, const VisitedParts& visited, WarningSink& sink) {
  static constexpr std::string_view kSilent[] = {
      "slideMaster+xml",     "slideLayout+xml",         "theme+xml",        "presProps+xml",
      "viewProps+xml",       "tableStyles+xml",         "core-properties+xml", "extended-properties+xml",
      "notesMaster+xml",     "handoutMaster+xml",       "printerSettings"};
  for (const ooxml::Part& part : pkg.parts) {
    if (visited.contains(part.name.str())) continue;
    std::string_view type = part.content_type;
    bool silent = false;
    for (std::string_view end : kSilent) silent = silent || type.ends_with(end);
    if (silent || part.name.view().starts_with("/docProps/")) continue;
    if (type.ends_with("notesSlide+xml")) warnings_push(sink, NewWarning("pptx.notes.dropped"));
    else if (type.find("comment") != std::string_view::npos) warnings_push(sink, NewWarning("pptx.comments.dropped"));
    else if (type.starts_with("image/")) warnings_push(sink, NewWarning("pptx.images.unused"));
    else
      warnings_push(sink, NewWarning("pptx.package.partDropped")
                              .with_param("part", part.name.view())
                              .with_param("contentType", type));
  }
}

}  // namespace dravo::pptx
