#include "ooxml/package/write_package.hpp"

#include <string>
#include <string_view>
#include <unordered_set>

#include "base/try.hpp"
#include "ooxml/package/content_types.hpp"
#include "ooxml/package/rels_xml.hpp"

namespace dravo::ooxml {

namespace {

// Parts in formats compressed already (pictures, sound and video, and
// embedded Office packages, which are ZIP archives themselves) are stored
// as they are: deflating them again takes time and gains next to nothing.
zip::Method method_for(std::string_view given) {
  // Media types compare without regard to case.
  std::string content_type(given);
  for (char& ch : content_type)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  constexpr std::string_view kCompressed[] = {
      "image/jpeg",
      "image/jpg",
      "image/png",
      "image/gif",
      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
      "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
      "application/vnd.openxmlformats-officedocument.presentationml.presentation",
      "application/vnd.ms-excel.sheet.macroenabled.12",
      "application/vnd.ms-word.document.macroenabled.12",
      "application/vnd.ms-powerpoint.presentation.macroenabled.12",
  };
  for (std::string_view t : kCompressed)
    if (content_type == t) return zip::Method::store;
  // Audio and video formats compress their contents, all but plain PCM.
  if (content_type.starts_with("video/")) return zip::Method::store;
  if (content_type.starts_with("audio/") && content_type != "audio/wav" && content_type != "audio/x-wav" &&
      content_type != "audio/wave")
    return zip::Method::store;
  return zip::Method::deflate;
}

// Adds the package's entries to `zw` in their stored order.
std::expected<void, PackageError> add_entries(const Package& pkg, zip::ZipWriter& zw) {
  auto add = [&](std::string_view name, Bytes data) -> std::expected<void, PackageError> {
    if (auto r = zw.add(std::string(name), std::move(data)); !r) return std::unexpected(zip_error(r.error().message));
    return {};
  };
  TRY(add(kContentTypesName, write_content_types_xml(build_content_types(pkg.defaults, pkg.parts))));
  if (pkg.root_rels)
    TRY(add("_rels/.rels", write_rels_xml(*pkg.root_rels)));
  for (const auto& p : pkg.parts) {
    // A part read but never inflated is inflated now, so that it is written
    // as the bytes it holds.
    if (p.data.deferred_entry()) {
      auto bytes = TRY(inflate_entry(*p.data.deferred_entry(), pkg.inflation));
      p.data.settle(std::move(bytes));
    }
    if (auto r = zw.add_view(std::string(zip_entry_name(p.name)), p.data, method_for(p.content_type)); !r)
      return std::unexpected(zip_error(r.error().message));
    if (const Relationships* rels = package_part_rels(pkg, p.name.view()))
      TRY(add(zip_entry_name(rels_part_name(p.name)), write_rels_xml(*rels)));
  }
  std::unordered_set<std::string_view> part_names;
  part_names.reserve(pkg.parts.size());
  for (const auto& p : pkg.parts) part_names.insert(p.name.view());
  for (const auto& [source, rels] : pkg.part_rels) {
    if (part_names.contains(source)) continue;
    // Keys come from valid part names (the reader's sources, or writers'
    // names); one that is not cannot name a relationship part.
    auto name = TRY(part_name_from_str(source));
    TRY(add(zip_entry_name(rels_part_name(name)), write_rels_xml(rels)));
  }
  return {};
}

}  // namespace

std::expected<Bytes, PackageError> write_package(const Package& pkg, const zip::WriteOptions& options) {
  zip::ZipWriter zw(options);
  TRY(add_entries(pkg, zw));
  auto bytes = zw.finish();
  if (!bytes) return std::unexpected(zip_error(std::move(bytes.error().message)));
  return std::move(*bytes);
}

std::expected<void, PackageError> write_package_into(const Package& pkg, std::string& out, zip::OutputRoom room) {
  zip::ZipWriter zw;
  TRY(add_entries(pkg, zw));
  if (auto r = zw.finish_into(out, room); !r) return std::unexpected(zip_error(std::move(r.error().message)));
  return {};
}

std::expected<void, PackageError> write_package(const Package& pkg, Bytes& out) {
  auto bytes = TRY(write_package(pkg));
  if (out.empty())
    out = std::move(bytes);
  else
    out.insert(out.end(), bytes.begin(), bytes.end());
  return {};
}

}  // namespace dravo::ooxml
