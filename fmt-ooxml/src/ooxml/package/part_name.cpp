#include "ooxml/package/part_name.hpp"

#include <vector>

namespace dravo::ooxml {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view folder_of(std::string_view name) { return name.substr(0, name.rfind('/') + 1); }

}  // namespace

std::expected<PartName, PackageError> validate_part_name(std::string name) {
  namespace r = part_name_reason;
  if (name.empty() || name[0] != '/') return std::unexpected(invalid_part_name(std::move(name), r::kNoLeadingSlash));
  if (name.size() == 1) return std::unexpected(invalid_part_name(std::move(name), r::kRoot));
  if (name.back() == '/') return std::unexpected(invalid_part_name(std::move(name), r::kTrailingSlash));
  std::string_view rest = std::string_view(name).substr(1);
  while (true) {
    std::size_t slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    if (seg.empty()) return std::unexpected(invalid_part_name(std::move(name), r::kEmptySegment));
    if (seg == "." || seg == "..") return std::unexpected(invalid_part_name(std::move(name), r::kDotSegment));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return PartName(std::move(name));
}

std::expected<PartName, PackageError> part_name_from_str(std::string_view name) {
  return validate_part_name(std::string(name));
}

std::expected<PartName, PackageError> resolve_target(std::string_view base_folder, std::string_view target) {
  std::string combined;
  if (!target.empty() && target[0] == '/') {
    combined = target;
  } else {
    combined.reserve(base_folder.size() + target.size());
    combined += base_folder;
    combined += target;
  }
  std::vector<std::string_view> kept;
  std::string_view rest = combined;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      if (kept.empty())
        return std::unexpected(invalid_part_name(std::string(target), part_name_reason::kEscapesRoot));
      kept.pop_back();
      continue;
    }
    kept.push_back(seg);
  }
  if (!combined.empty() && combined.back() == '/')
    return std::unexpected(invalid_part_name(std::string(target), part_name_reason::kTrailingSlash));
  std::string out = "/";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  return validate_part_name(std::move(out));
}

std::expected<PartName, PackageError> resolve_relative_target(const PartName& source, std::string_view target) {
  return resolve_target(folder_of(source.view()), target);
}

PartName rels_part_name(const PartName& name) {
  std::string_view n = name.view();
  std::size_t slash = n.rfind('/');
  std::string out;
  out.reserve(n.size() + 11);
  out += n.substr(0, slash + 1);
  out += "_rels/";
  out += n.substr(slash + 1);
  out += ".rels";
  // A valid name gives a valid name: one more non-empty segment is added.
  return *validate_part_name(std::move(out));
}

RelsPartKind source_part_of_rels(const PartName& name) {
  std::string_view n = name.view();
  std::size_t slash = n.rfind('/');
  std::string_view file = n.substr(slash + 1);
  std::string_view folder = n.substr(0, slash);
  auto ends_with_ci = [](std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && eq_ignore_ascii_case(s.substr(s.size() - suffix.size()), suffix);
  };
  if (!ends_with_ci(file, ".rels") || !ends_with_ci(folder, "_rels")) return {};
  if (file.size() == 5) {
    if (eq_ignore_ascii_case(n, "/_rels/.rels")) return {RelsPartKind::Kind::PackageRels, std::nullopt};
    return {};
  }
  std::string source;
  source += folder.substr(0, folder.size() - 5);
  source += file.substr(0, file.size() - 5);
  auto valid = validate_part_name(std::move(source));
  if (!valid) return {};
  return {RelsPartKind::Kind::PartRels, std::move(*valid)};
}

std::string_view zip_entry_name(const PartName& name) { return name.view().substr(1); }

std::optional<std::string_view> part_name_extension(std::string_view name) {
  std::string_view last = name.substr(name.rfind('/') + 1);
  std::size_t dot = last.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return last.substr(dot + 1);
}

std::optional<std::string_view> part_name_extension(const PartName& name) { return part_name_extension(name.view()); }

std::strong_ordering cmp_ignore_ascii_case(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(lower(a[i]));
    auto y = static_cast<unsigned char>(lower(b[i]));
    if (x != y) return x <=> y;
  }
  return a.size() <=> b.size();
}

bool eq_ignore_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace dravo::ooxml
