#pragma once
// An OPC package in memory: its parts with content types, the Default
// entries of its content-type table, the package relationships and the
// relationships of each source part, with the lookups readers use and the
// insert operations writers use. Nothing here checks a relationship's target
// against the parts.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/package/relationships.hpp"

namespace dravo::ooxml {

struct Part {
  PartName name;
  std::string content_type;  // exactly as read or given
  Bytes data;
};

// (extension, content type) pairs of the Default entries.
using ContentTypeDefaults = std::vector<std::pair<std::string, std::string>>;

struct Package {
  // Every part except "[Content_Types].xml" and the relationship parts, in
  // reading or insertion order.
  std::vector<Part> parts;
  ContentTypeDefaults defaults;
  // "_rels/.rels": absent differs from present and empty.
  std::optional<Relationships> root_rels;
  // Keyed by source part name, compared ignoring ASCII case; inserting under
  // an equal key keeps the existing key's spelling.
  std::map<std::string, Relationships, IgnoreAsciiCaseLess> part_rels;
};

struct PartView {
  std::string_view content_type;
  ByteView data;
};

std::optional<PartView> package_get_part(const Package& pkg, std::string_view name);
std::optional<std::string_view> package_content_type_of(const Package& pkg, std::string_view name);
// The relationships of a source part (name compared ignoring ASCII case), or null.
const Relationships* package_part_rels(const Package& pkg, std::string_view source);
// The main document: the first Internal officeDocument relationship of the
// package (the transitional type before the strict one), resolved from "/".
std::optional<PartName> package_main_document_part(const Package& pkg);

struct ReplacedPart {
  std::string content_type;
  Bytes data;
};
// Replaces the content type and data of the part of exactly that name in
// place, returning the previous pair, or appends a new part.
std::optional<ReplacedPart> package_put_part(Package& pkg, PartName name, std::string_view content_type, Bytes data);
std::optional<ReplacedPart> package_put_part_owned(Package& pkg, PartName name, std::string content_type, Bytes data);

// The package relationships for changing, made present (and empty) first
// when absent.
Relationships& package_root_rels_mut(Package& pkg);
// Stores the list as the source's relationships; returns the list replaced.
std::optional<Relationships> package_rels_for_part_mut(Package& pkg, std::string_view source, Relationships rels);

inline constexpr std::string_view kOfficeDocumentRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kStrictOfficeDocumentRelType =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

}  // namespace dravo::ooxml
