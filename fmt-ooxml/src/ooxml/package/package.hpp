#pragma once
// An OPC package in memory: its parts with content types, the Default
// entries of its content-type table, the package relationships and the
// relationships of each source part, with the lookups readers use and the
// insert operations writers use. Nothing here checks a relationship's target
// against the parts.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/bytes.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/package/relationships.hpp"

namespace dravo::ooxml {

// A part's bytes: owned, or borrowed from storage that outlives every use
// of the package (a writer hands media over this way, so that they go to
// the deflater without a copy). Equal when the bytes are equal.
class PartBytes {
 public:
  PartBytes() = default;
  PartBytes(Bytes owned) : bytes_(std::move(owned)) {}  // NOLINT: implicit, a part owns its bytes by default
  static PartBytes borrow(ByteView view) {
    PartBytes b;
    b.bytes_ = view;
    return b;
  }

  ByteView view() const {
    if (const auto* v = std::get_if<ByteView>(&bytes_)) return *v;
    return std::get<Bytes>(bytes_);
  }
  operator ByteView() const { return view(); }  // NOLINT: read wherever bytes are read
  bool borrowed() const { return std::holds_alternative<ByteView>(bytes_); }
  const std::uint8_t* data() const { return view().data(); }
  std::size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }
  auto begin() const { return view().begin(); }
  auto end() const { return view().end(); }
  // The bytes as owned ones (a borrowed view is copied); this is left empty.
  Bytes take() && {
    Bytes out;
    if (auto* b = std::get_if<Bytes>(&bytes_))
      out = std::move(*b);
    else
      out.assign(view().begin(), view().end());
    bytes_ = Bytes{};
    return out;
  }

  friend bool operator==(const PartBytes& a, const PartBytes& b) {
    const ByteView x = a.view(), y = b.view();
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
  }

 private:
  std::variant<Bytes, ByteView> bytes_;
};

struct Part {
  PartName name;
  std::string content_type;  // exactly as read or given
  PartBytes data;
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
  PartBytes data;
};
// Replaces the content type and data of the part of exactly that name in
// place, returning the previous pair, or appends a new part. The data may be
// borrowed (PartBytes::borrow): the package then must not outlive it.
std::optional<ReplacedPart> package_put_part(Package& pkg, PartName name, std::string_view content_type,
                                             PartBytes data);
std::optional<ReplacedPart> package_put_part_owned(Package& pkg, PartName name, std::string content_type,
                                                   PartBytes data);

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
