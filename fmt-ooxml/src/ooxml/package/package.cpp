#include "ooxml/package/package.hpp"

namespace dravo::ooxml {
namespace {

Part* find_part(Package& pkg, std::string_view name) {
  for (auto& p : pkg.parts)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

std::optional<PartView> package_get_part(const Package& pkg, std::string_view name) {
  for (const auto& p : pkg.parts)
    if (p.name == name) return PartView{p.content_type, p.data};
  return std::nullopt;
}

std::optional<std::string_view> package_content_type_of(const Package& pkg, std::string_view name) {
  if (auto p = package_get_part(pkg, name)) return p->content_type;
  return std::nullopt;
}

const Relationships* package_part_rels(const Package& pkg, std::string_view source) {
  auto it = pkg.part_rels.find(source);
  return it == pkg.part_rels.end() ? nullptr : &it->second;
}

std::optional<PartName> package_main_document_part(const Package& pkg) {
  if (!pkg.root_rels) return std::nullopt;
  const Relationship* found = nullptr;
  for (std::string_view type : {kOfficeDocumentRelType, kStrictOfficeDocumentRelType}) {
    for (const auto& r : *pkg.root_rels)
      if (r.target_mode == TargetMode::Internal && r.type == type) {
        found = &r;
        break;
      }
    if (found) break;
  }
  if (!found) return std::nullopt;
  auto name = resolve_target("/", found->target);
  if (!name) return std::nullopt;
  return std::move(*name);
}

std::optional<ReplacedPart> package_put_part_owned(Package& pkg, PartName name, std::string content_type,
                                                   PartBytes data) {
  if (Part* p = find_part(pkg, name.view())) {
    ReplacedPart old{std::move(p->content_type), std::move(p->data)};
    p->content_type = std::move(content_type);
    p->data = std::move(data);
    return old;
  }
  pkg.parts.push_back(Part{std::move(name), std::move(content_type), std::move(data)});
  return std::nullopt;
}

std::optional<ReplacedPart> package_put_part(Package& pkg, PartName name, std::string_view content_type,
                                             PartBytes data) {
  return package_put_part_owned(pkg, std::move(name), std::string(content_type), std::move(data));
}

Relationships& package_root_rels_mut(Package& pkg) {
  if (!pkg.root_rels) pkg.root_rels.emplace();
  return *pkg.root_rels;
}

std::optional<Relationships> package_rels_for_part_mut(Package& pkg, std::string_view source, Relationships rels) {
  auto it = pkg.part_rels.find(source);
  if (it == pkg.part_rels.end()) {
    pkg.part_rels.emplace(std::string(source), std::move(rels));
    return std::nullopt;
  }
  Relationships old = std::move(it->second);
  it->second = std::move(rels);
  return old;
}

}  // namespace dravo::ooxml
