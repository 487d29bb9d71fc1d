#include "pptx/link/hyperlink.hpp"

#include <cstdint>
#include <variant>

#include "model/shape/shape.hpp"

#include "base/ascii.hpp"
namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

constexpr std::string_view kJumpPrefix = "ppaction://hlinkshowjump?jump=";
constexpr std::string_view kCustomShowPrefix = "ppaction://customshow?";

// An unsigned 32-bit decimal: one optional "+", then digits only.
std::optional<std::uint32_t> parse_show_id(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// Sets the target of a slide-show jump; false for an unknown jump name.
bool set_jump_target(std::string_view jump, LinkTarget& out) {
  if (jump == "endshow") {
    out.emplace<LinkEndShow>();
    return true;
  }
  std::optional<SlideRef> ref;
  if (jump == "firstslide") ref.emplace(SlideFirst{});
  if (jump == "lastslide") ref.emplace(SlideLast{});
  if (jump == "nextslide") ref.emplace(SlideNext{});
  if (jump == "previousslide") ref.emplace(SlidePrevious{});
  if (jump == "lastslideviewed") ref.emplace(SlideLastViewed{});
  if (!ref) return false;
  out.emplace<SlideRef>(*ref);
  return true;
}

void visit_body(TextBody& body, const std::function<void(std::optional<Hyperlink>&)>& visitor) {
  for (TextParagraph& p : body.paragraphs)
    for (TextRun& r : p.runs) {
      // A run keeps its link boxed: the visitor is lent it as a plain slot
      // and what the slot holds afterwards is the run's link.
      std::optional<Hyperlink> slot;
      if (r.hyperlink) slot = std::move(**r.hyperlink);
      visitor(slot);
      if (slot)
        r.hyperlink = std::move(*slot);
      else
        r.hyperlink.reset();
    }
}

}  // namespace

std::optional<std::string_view> pending_link_rest(const Hyperlink& link, std::string_view marker) {
  const std::string* url = std::get_if<std::string>(&link.target);
  if (!url || !std::string_view(*url).starts_with(marker)) return std::nullopt;
  return std::string_view(*url).substr(marker.size());
}

std::optional<Hyperlink> read_hlink(const XmlElement& el, WarningSink& sink) {
  std::string_view action = ooxml::xml_attr(el, "action").value_or("");
  std::string_view rid = ooxml::xml_attr(el, "id").value_or("");
  std::optional<std::string> tooltip;
  if (auto t = ooxml::xml_attr(el, "tooltip"); t && !t->empty()) tooltip = std::string(*t);

  Hyperlink link;
  if (action.starts_with(kJumpPrefix)) {
    std::string_view jump = action.substr(kJumpPrefix.size());
    if (!set_jump_target(jump, link.target)) {
      warnings_push(sink, NewWarning("pptx.link.jump").with_param("jump", jump));
      return std::nullopt;
    }
  } else if (action.starts_with(kCustomShowPrefix)) {
    std::string_view query = action.substr(kCustomShowPrefix.size());
    std::optional<std::uint32_t> id;
    bool return_after = false;
    while (true) {
      std::size_t amp = query.find('&');
      std::string_view piece = query.substr(0, amp);
      if (std::size_t eq = piece.find('='); eq != std::string_view::npos) {
        std::string_view key = piece.substr(0, eq), value = piece.substr(eq + 1);
        if (key == "return") return_after = ascii_iequals(value, "true");
        if (key == "id") id = parse_show_id(value);
      }
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
    if (!id) {
      warnings_push(sink, NewWarning("pptx.link.customShowNoId"));
      return std::nullopt;
    }
    link.target.emplace<LinkCustomShow>(LinkCustomShow{*id, return_after});
  } else if (action.empty() || action == "ppaction://hlinksldjump") {
    if (rid.empty()) return std::nullopt;
    link.target.emplace<std::string>(std::string(kRidLinkMarker) + std::string(rid));
  } else if (action.starts_with("ppaction://media") || action == "ppaction://noaction") {
    return std::nullopt;
  } else {
    warnings_push(sink, NewWarning("pptx.link.actions"));
    return std::nullopt;
  }
  link.tooltip = std::move(tooltip);
  return link;
}

void for_each_hyperlink(std::vector<Shape>& shapes, const std::function<void(std::optional<Hyperlink>&)>& visitor) {
  for (Shape& s : shapes) {
    visitor(s.click_action);
    if (auto* a = std::get_if<ShapeAuto>(&s.kind)) {
      if (a->text) visit_body(*a->text, visitor);
    } else if (auto* g = std::get_if<ShapeGroup>(&s.kind)) {
      for_each_hyperlink(g->children, visitor);
    } else if (auto* t = std::get_if<Table>(&s.kind)) {
      for (auto& row : t->cells)
        for (TableCell& cell : row) visit_body(cell.text, visitor);
    }
  }
}

void resolve_rid_link(const RidLinkResolver& resolver, WarningSink& sink, std::optional<Hyperlink>& slot) {
  if (!slot) return;
  auto rid = pending_link_rest(*slot, kRidLinkMarker);
  if (!rid) return;
  auto found = resolver(*rid);
  if (!found) {
    warnings_push(sink, NewWarning("pptx.link.dangling"));
    slot.reset();
    return;
  }
  if (found->external) {
    slot->target.emplace<std::string>(found->target);
  } else if (found->type == "slide") {
    slot->target.emplace<std::string>(std::string(kPartLinkMarker) + found->target);
  } else {
    warnings_push(sink, NewWarning("pptx.link.otherParts"));
    slot.reset();
  }
}

void resolve_part_link(const SlideIdsByPart& slides, WarningSink& sink, std::optional<Hyperlink>& slot) {
  if (!slot) return;
  auto part = pending_link_rest(*slot, kPartLinkMarker);
  if (!part) return;
  auto it = slides.find(std::string(*part));
  if (it == slides.end()) {
    warnings_push(sink, NewWarning("pptx.link.missingSlide"));
    slot.reset();
    return;
  }
  slot->target.emplace<SlideRef>(SlideRef{it->second});
}

void write_hlink_click(ooxml::XmlWriter& w, const HlinkAttrs& attrs) {
  std::vector<ooxml::XmlWriteAttr> a{{"r:id", attrs.rid}};
  if (attrs.action) a.push_back({"action", *attrs.action});
  if (attrs.tooltip) a.push_back({"tooltip", *attrs.tooltip});
  ooxml::xml_write_empty(w, "a:hlinkClick", a);
}

std::string get_or_add_relationship(ooxml::Relationships& rels, RelationshipIndex& index, std::string_view type,
                                    std::string_view target, ooxml::TargetMode mode) {
  std::string key;
  key.reserve(type.size() + 1 + target.size());
  key.append(type).append(" ").append(target);
  if (auto it = index.find(key); it != index.end()) return it->second;
  std::string id = ooxml::push_relationship(rels, type, target, mode).id;
  index.emplace(std::move(key), id);
  return id;
}

}  // namespace dravo::pptx
