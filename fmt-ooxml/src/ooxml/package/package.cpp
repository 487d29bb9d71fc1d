#include "ooxml/package/package.hpp"

#include <algorithm>

namespace dravo::ooxml {
namespace {

Part* find_part(Package& pkg, std::string_view name) {
  for (auto& p : pkg.parts)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

std::optional<PartView> package_get_part(const Package& pkg, std::string_view name) {
  for (const auto& p : pkg.parts) {
    if (p.name != name) continue;
    if (const DeferredEntry* d = p.data.deferred_entry()) {
      auto bytes = inflate_entry(*d, pkg.inflation);
      if (!bytes) {
        if (!pkg.inflation.error) pkg.inflation.error = std::move(bytes).error();
        return std::nullopt;
      }
      p.data.settle(std::move(*bytes));
    }
    return PartView{p.content_type, p.data, xml_tree_limit(pkg)};
  }
  return std::nullopt;
}

std::size_t xml_tree_limit(const Package& pkg) {
  if (pkg.inflation.budget == 0) return SIZE_MAX;
  const std::uint64_t limit = std::max(pkg.inflation.budget, kXmlTreeFloor);
  return static_cast<std::size_t>(std::min<std::uint64_t>(limit, SIZE_MAX));
}

const std::optional<PackageError>& package_inflation_error(const Package& pkg) { return pkg.inflation.error; }

std::expected<Bytes, PackageError> inflate_entry(const DeferredEntry& entry, Package::Inflation& budget) {
  const std::uint64_t limit = std::min(entry.cap, budget.left);
  zip::Inflater inflater;
  auto bytes = zip::ZipReader::extract(zip::EntryData{&entry.info, entry.compressed}, inflater, limit);
  if (!bytes) {
    std::string text = std::move(bytes.error().message);
    // Over the package's budget rather than the part's own cap: say so.
    if (limit < entry.cap && text == entry.info.name + " inflates past " + zip::size_text(limit))
      text = entry.info.name + " inflates the package past its limit of " + zip::size_text(budget.budget);
    return std::unexpected(io_error(std::move(text)));
  }
  budget.left -= bytes->size();
  return std::move(*bytes);
}

std::optional<std::string_view> package_content_type_of(const Package& pkg, std::string_view name) {
  for (const auto& p : pkg.parts)
    if (p.name == name) return std::string_view(p.content_type);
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
