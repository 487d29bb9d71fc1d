#pragma once
// Part names of an OPC package and the rules around them: validation, the
// resolution of relationship targets, the naming of relationship parts, and
// the ASCII-case-insensitive order used for the relationship map.

#include <compare>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "ooxml/package/package_error.hpp"

namespace dravo::ooxml {

// A name that passed validate_part_name: it starts with '/', is not "/"
// alone, does not end with '/', and no segment after the leading '/' is
// empty, "." or "..". Compared byte for byte.
class PartName {
 public:
  const std::string& str() const { return name_; }
  std::string_view view() const { return name_; }

  friend bool operator==(const PartName&, const PartName&) = default;
  friend auto operator<=>(const PartName&, const PartName&) = default;
  friend bool operator==(const PartName& a, std::string_view b) { return a.name_ == b; }

 private:
  explicit PartName(std::string name) : name_(std::move(name)) {}
  friend std::expected<PartName, PackageError> validate_part_name(std::string name);
  std::string name_;
};

std::expected<PartName, PackageError> validate_part_name(std::string name);
std::expected<PartName, PackageError> part_name_from_str(std::string_view name);

// Resolves a relationship target against a base folder ending in '/'. A
// target starting with '/' stands alone; "." and empty segments are skipped
// and ".." removes the segment before it. Targets are used as written (no
// percent-decoding, no query or fragment removal).
std::expected<PartName, PackageError> resolve_target(std::string_view base_folder, std::string_view target);
// resolve_target against the source part's folder.
std::expected<PartName, PackageError> resolve_relative_target(const PartName& source, std::string_view target);

// "/a/b.xml" -> "/a/_rels/b.xml.rels".
PartName rels_part_name(const PartName& name);

struct RelsPartKind {
  enum class Kind { Ordinary, PackageRels, PartRels };
  Kind kind = Kind::Ordinary;
  std::optional<PartName> source;  // for PartRels
};
// Tells whether a part name is the package relationship part ("/_rels/.rels"
// in any letter case), the relationship part of a source part, or neither.
RelsPartKind source_part_of_rels(const PartName& name);

// The ZIP entry name: the part name without its leading '/'.
std::string_view zip_entry_name(const PartName& name);

// The text after the last '.' of the last segment; none without a '.'.
std::optional<std::string_view> part_name_extension(const PartName& name);
std::optional<std::string_view> part_name_extension(std::string_view name);

// Byte order after mapping 'A'..'Z' to 'a'..'z'; a prefix sorts first.
std::strong_ordering cmp_ignore_ascii_case(std::string_view a, std::string_view b);
bool eq_ignore_ascii_case(std::string_view a, std::string_view b);

struct IgnoreAsciiCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return cmp_ignore_ascii_case(a, b) < 0; }
};

}  // namespace dravo::ooxml
