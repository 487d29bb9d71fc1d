#include "ooxml/package/read_package.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/ascii.hpp"
#include "base/try.hpp"
#include "base/utf8.hpp"
#include "ooxml/package/content_types.hpp"
#include "ooxml/package/cp437.hpp"
#include "ooxml/package/rels_xml.hpp"

namespace dravo::ooxml {
namespace {

struct Entry {
  std::string name;
  zip::EntryData located;
};

}  // namespace

std::uint64_t package_inflate_budget(std::uint64_t file_size, const InflateLimits& limits) {
  const std::uint64_t scaled =
      file_size > limits.ceiling / std::max<std::uint64_t>(limits.per_file_byte, 1) ? limits.ceiling
                                                                                     : file_size * limits.per_file_byte;
  return std::min(std::max(scaled, limits.floor), limits.ceiling);
}

std::uint64_t part_inflate_cap(std::string_view content_type, const InflateLimits& limits) {
  const std::string type = ascii_lower(content_type);
  if (type.ends_with("xml")) return limits.xml_part;
  constexpr std::string_view kPackages[] = {"spreadsheetml", "ms-excel", "wordprocessingml", "msword",
                                            "presentationml", "ms-powerpoint", "package", "oleobject"};
  for (std::string_view p : kPackages)
    if (type.find(p) != std::string::npos) return limits.embedded_package;
  return limits.media_part;
}

std::expected<Package, PackageError> read_package(ByteView bytes, const zip::ReadLimits& limits) {
  return read_package_with(bytes, ReadOptions{limits, {}, false});
}

std::expected<Package, PackageError> read_package_deferred(ByteView bytes) {
  return read_package_with(bytes, ReadOptions{{}, {}, true});
}

std::expected<Package, PackageError> read_package_with(ByteView bytes, const ReadOptions& options) {
  auto zip = zip::ZipReader::open(bytes, options.zip);
  if (!zip) return std::unexpected(zip_error(std::move(zip.error().message)));

  Package pkg;
  pkg.inflation.budget = pkg.inflation.left = package_inflate_budget(bytes.size(), options.inflate);
  auto inflate_now = [&](const Entry& e, std::uint64_t cap) {
    return inflate_entry(DeferredEntry{*e.located.info, e.located.compressed, cap}, pkg.inflation);
  };

  // First pass: every entry, in central-directory order; only the
  // content-type table is inflated here.
  std::optional<ContentTypes> types;
  std::vector<Entry> kept;
  kept.reserve(zip->entries().size());
  for (std::size_t i = 0; i < zip->entries().size(); ++i) {
    auto located = zip->locate(i);
    if (!located) return std::unexpected(zip_error(std::move(located.error().message)));
    const zip::EntryInfo& info = zip->entries()[i];
    if (info.is_directory()) continue;
    Entry e{is_valid_utf8(info.name) ? info.name : cp437_to_utf8(info.name), *located};
    if (eq_ignore_ascii_case(e.name, kContentTypesName)) {
      auto data = TRY(inflate_now(e, options.inflate.xml_part));
      types = TRY(read_content_types(data));
      continue;
    }
    kept.push_back(std::move(e));
  }
  if (!types) return std::unexpected(no_content_types());

  // Second pass: names, relationship parts and content types.
  pkg.parts.reserve(kept.size());
  std::unordered_set<std::string> seen;
  seen.reserve(kept.size());
  for (auto& e : kept) {
    std::string_view raw = e.name;
    while (raw.starts_with('/')) raw.remove_prefix(1);
    std::string full = "/";
    full += raw;
    auto name = TRY(validate_part_name(std::move(full)));
    if (!seen.insert(name.str()).second) return std::unexpected(duplicate_part(name.str()));
    RelsPartKind kind = source_part_of_rels(name);
    switch (kind.kind) {
      case RelsPartKind::Kind::PackageRels:
      case RelsPartKind::Kind::PartRels: {
        auto data = TRY(inflate_now(e, options.inflate.xml_part));
        auto rels = TRY(read_rels_xml(data, name.view()));
        if (kind.kind == RelsPartKind::Kind::PackageRels)
          pkg.root_rels = std::move(rels);
        else
          pkg.part_rels.insert_or_assign(kind.source->str(), std::move(rels));
        break;
      }
      case RelsPartKind::Kind::Ordinary: {
        auto type = content_type_for_part(*types, name.view());
        if (!type) return std::unexpected(no_content_type(name.str()));
        std::string content_type(*type);
        const std::uint64_t cap = part_inflate_cap(content_type, options.inflate);
        PartBytes data;
        if (options.defer) {
          data = PartBytes::deferred(DeferredEntry{*e.located.info, e.located.compressed, cap});
        } else {
          auto inflated = TRY(inflate_now(e, cap));
          data = PartBytes(std::move(inflated));
        }
        pkg.parts.push_back(Part{std::move(name), std::move(content_type), std::move(data)});
        break;
      }
    }
  }
  pkg.defaults = std::move(types->defaults);
  return pkg;
}

}  // namespace dravo::ooxml
