#include "ooxml/package/read_package.hpp"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ooxml/package/content_types.hpp"
#include "ooxml/package/cp437.hpp"
#include "ooxml/package/rels_xml.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::ooxml {
namespace {

struct Entry {
  std::string name;
  Bytes data;
};

}  // namespace

std::expected<Package, PackageError> read_package(ByteView bytes, const zip::ReadLimits& limits) {
  auto zip = zip::ZipReader::open(bytes, limits);
  if (!zip) return std::unexpected(zip_error(std::move(zip.error().message)));

  // First pass: every entry, in central-directory order.
  std::optional<ContentTypes> types;
  std::vector<Entry> kept;
  kept.reserve(zip->entries().size());
  zip::Inflater inflater;
  for (std::size_t i = 0; i < zip->entries().size(); ++i) {
    auto located = zip->locate(i);
    if (!located) return std::unexpected(zip_error(std::move(located.error().message)));
    const zip::EntryInfo& info = zip->entries()[i];
    if (info.is_directory()) continue;
    std::string name = xml::is_valid_utf8(info.name) ? info.name : cp437_to_utf8(info.name);
    auto data = zip::ZipReader::extract(*located, inflater);
    if (!data) return std::unexpected(io_error(std::move(data.error().message)));
    if (eq_ignore_ascii_case(name, kContentTypesName)) {
      auto ct = read_content_types(*data);
      if (!ct) return std::unexpected(std::move(ct).error());
      types = std::move(*ct);
      continue;
    }
    kept.push_back(Entry{std::move(name), std::move(*data)});
  }
  if (!types) return std::unexpected(no_content_types());

  // Second pass: names, relationship parts and content types.
  Package pkg;
  pkg.parts.reserve(kept.size());
  std::unordered_set<std::string> seen;
  seen.reserve(kept.size());
  for (auto& e : kept) {
    std::string_view raw = e.name;
    while (raw.starts_with('/')) raw.remove_prefix(1);
    std::string full = "/";
    full += raw;
    auto name = validate_part_name(std::move(full));
    if (!name) return std::unexpected(std::move(name).error());
    if (!seen.insert(name->str()).second) return std::unexpected(duplicate_part(name->str()));
    RelsPartKind kind = source_part_of_rels(*name);
    switch (kind.kind) {
      case RelsPartKind::Kind::PackageRels: {
        auto rels = read_rels_xml(e.data, name->view());
        if (!rels) return std::unexpected(std::move(rels).error());
        pkg.root_rels = std::move(*rels);
        break;
      }
      case RelsPartKind::Kind::PartRels: {
        auto rels = read_rels_xml(e.data, name->view());
        if (!rels) return std::unexpected(std::move(rels).error());
        pkg.part_rels.insert_or_assign(kind.source->str(), std::move(*rels));
        break;
      }
      case RelsPartKind::Kind::Ordinary: {
        auto type = content_type_for_part(*types, name->view());
        if (!type) return std::unexpected(no_content_type(name->str()));
        std::string content_type(*type);
        pkg.parts.push_back(Part{std::move(*name), std::move(content_type), std::move(e.data)});
        break;
      }
    }
  }
  pkg.defaults = std::move(types->defaults);
  return pkg;
}

}  // namespace dravo::ooxml
