#include "pptx/package/read_context.hpp"

#include <charconv>
#include <functional>
#include <utility>
#include <variant>

#include "model/design/default_master.hpp"
#include "ooxml/xml/parse.hpp"

namespace dravo::pptx {

namespace {

std::string_view type_tail(std::string_view type) {
  auto slash = type.rfind('/');
  return slash == std::string_view::npos ? type : type.substr(slash + 1);
}

// Resolves a relationship's target against a source given as text.
std::optional<ooxml::PartName> resolve_from(std::string_view source, std::string_view target) {
  auto src = ooxml::part_name_from_str(source);
  if (!src) return std::nullopt;
  auto resolved = ooxml::resolve_relative_target(*src, target);
  if (!resolved) return std::nullopt;
  return *std::move(resolved);
}

// The first "nv…" child element (local names of two characters or more).
const ooxml::XmlElement* first_nv_child(const ooxml::XmlElement& shape) {
  for (const ooxml::XmlElement& c : ooxml::xml_child_elements(shape))
    if (c.name.size() >= 2 && c.name.starts_with("nv")) return &c;
  return nullptr;
}

template <class Visit>
void walk_shapes(std::vector<Shape>& shapes, Visit&& visit) {
  // Explicit stack: the tree is the model's, bounded, but the walk need not
  // rely on that.
  std::vector<std::pair<std::vector<Shape>*, std::size_t>> stack{{&shapes, 0}};
  while (!stack.empty()) {
    auto& [list, pos] = stack.back();
    if (pos == list->size()) {
      stack.pop_back();
      continue;
    }
    Shape& s = (*list)[pos++];
    visit(s);
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) stack.push_back({&g->children, 0});
  }
}

const ooxml::XmlElement* next_named_child(const ooxml::XmlElement* el, std::size_t& pos, std::string_view name) {
  if (!el) return nullptr;
  while (pos < el->children.size()) {
    const ooxml::XmlElement* c = el->children[pos++].element();
    if (c && c->name == name) return c;
  }
  return nullptr;
}

}  // namespace

bool part_set_insert(VisitedParts& set, std::string name) { return !set.insert(std::move(name)).second; }

std::size_t LayoutKindHash::operator()(const LayoutKind& kind) const {
  if (auto b = kind.builtin()) return std::hash<int>{}(static_cast<int>(*b));
  return std::hash<std::string>{}(*kind.custom_name()) ^ 0x9e3779b97f4a7c15ull;
}

std::optional<ooxml::PartName> find_related_part(const ooxml::Package& pkg, std::string_view source,
                                                 std::string_view type_name) {
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, source);
  if (!rels) return std::nullopt;
  for (const ooxml::Relationship& r : *rels) {
    if (r.target_mode == ooxml::TargetMode::External) continue;
    if (type_tail(r.type) != type_name) continue;
    if (auto name = resolve_from(source, r.target)) return name;
  }
  return std::nullopt;
}

std::optional<ooxml::XmlElement> read_related_xml(const ooxml::Package& pkg, std::string_view source,
                                                  std::string_view type_name) {
  auto name = find_related_part(pkg, source, type_name);
  if (!name) return std::nullopt;
  auto part = ooxml::package_get_part(pkg, name->view());
  if (!part) return std::nullopt;
  auto root = ooxml::xml_parse_document(part->data, type_name, part->xml_tree_limit);
  if (!root) return std::nullopt;
  return *std::move(root);
}

std::optional<ooxml::PartName> rid_target_part(const ooxml::Package& pkg, std::string_view source,
                                               std::span<const ooxml::XmlAttribute> attrs) {
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, source);
  for (const ooxml::XmlAttribute& a : attrs) {
    if (a.name != "id" || !rels) continue;
    const ooxml::Relationship* r = ooxml::find_relationship_by_id(*rels, a.value);
    if (!r || r->target_mode == ooxml::TargetMode::External) continue;
    if (auto name = resolve_from(source, r->target)) return name;
  }
  return std::nullopt;
}

std::vector<ooxml::PartName> collect_master_parts(const ooxml::Package& pkg, std::string_view main_part,
                                                  const ooxml::XmlElement& master_id_list) {
  std::vector<ooxml::PartName> out;
  for (const ooxml::XmlElement& c : ooxml::xml_child_elements(master_id_list)) {
    if (c.name != "sldMasterId") continue;
    if (auto name = rid_target_part(pkg, main_part, c.attrs)) out.push_back(*std::move(name));
  }
  return out;
}

std::optional<RidLinkTarget> rid_link_target(const ooxml::Relationships* rels, std::string_view source,
                                             std::string_view rid) {
  if (!rels) return std::nullopt;
  const ooxml::Relationship* r = ooxml::find_relationship_by_id(*rels, rid);
  if (!r) return std::nullopt;
  if (r->target_mode == ooxml::TargetMode::External)
    return RidLinkTarget{std::string(type_tail(r->type)), r->target, true};
  auto name = resolve_from(source, r->target);
  if (!name) return std::nullopt;
  return RidLinkTarget{std::string(type_tail(r->type)), name->str(), false};
}

RidLinkResolver rid_link_resolver(const ooxml::Package& pkg, std::string source) {
  const ooxml::Relationships* rels = ooxml::package_part_rels(pkg, source);
  return [rels, source = std::move(source)](std::string_view rid) { return rid_link_target(rels, source, rid); };
}

std::optional<std::string> read_shape_descr(const ooxml::XmlElement& shape) {
  const ooxml::XmlElement* nv = first_nv_child(shape);
  if (!nv) return std::nullopt;
  const ooxml::XmlElement* c_nv_pr = ooxml::xml_child(*nv, "cNvPr");
  if (!c_nv_pr) return std::nullopt;
  auto descr = ooxml::xml_attr(*c_nv_pr, "descr");
  if (!descr || descr->empty()) return std::nullopt;
  return std::string(*descr);
}

bool remap_connector_attachments(std::vector<Shape>& shapes, const ShapeIdMap& ids) {
  bool detached = false;
  auto remap = [&](std::optional<Attach>& end) {
    if (!end) return;
    if (end->shape <= 0xFFFFFFFFull) {
      auto it = ids.find(static_cast<std::uint32_t>(end->shape));
      if (it != ids.end()) {
        end->shape = it->second;
        return;
      }
    }
    end.reset();
    detached = true;
  };
  walk_shapes(shapes, [&](Shape& s) {
    if (auto* c = std::get_if<Connector>(&s.kind)) {
      remap(c->start);
      remap(c->end);
    }
  });
  return detached;
}

void complete_placeholder_indices(std::vector<Shape>& shapes, std::span<const PlaceholderDef> placeholders) {
  std::set<std::uint32_t> used;
  walk_shapes(shapes, [&](Shape& s) {
    if (s.placeholder && s.placeholder_idx) used.insert(*s.placeholder_idx);
  });
  walk_shapes(shapes, [&](Shape& s) {
    if (!s.placeholder || s.placeholder_idx) return;
    const PlaceholderDef* def = find_master_placeholder(placeholders, *s.placeholder, std::nullopt);
    if (!def || def->idx == 0 || used.contains(def->idx)) return;
    used.insert(def->idx);
    s.placeholder_idx = def->idx;
  });
}

const ooxml::XmlElement* find_sections_ext(const ooxml::XmlElement* ext_list) {
  if (!ext_list) return nullptr;
  for (const ooxml::XmlElement& ext : ooxml::xml_child_elements(*ext_list)) {
    if (ext.name != "ext") continue;
    if (ooxml::xml_attr(ext, "uri") != std::optional<std::string_view>("{521415D9-36F7-43E2-AB2F-B90AF26B5E84}"))
      continue;
    if (const ooxml::XmlElement* list = ooxml::xml_child(ext, "sectionLst")) return list;
  }
  return nullptr;
}

const ooxml::XmlElement* next_sld_id_child(const ooxml::XmlElement* el, std::size_t& pos) {
  return next_named_child(el, pos, "sldId");
}

const ooxml::XmlElement* next_sld_child(const ooxml::XmlElement* el, std::size_t& pos) {
  return next_named_child(el, pos, "sld");
}

}  // namespace dravo::pptx
