#pragma once
// An OPC package in memory: its parts with content types, the Default
// entries of its content-type table, the package relationships and the
// relationships of each source part, with the lookups readers use and the
// insert operations writers use. Nothing here checks a relationship's target
// against the parts.

#include <algorithm>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/bytes.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/package/relationships.hpp"
#include "zip/zip_reader.hpp"

namespace dravo::ooxml {

// A part still held as its entry in the archive it was read from: its
// compressed bytes (borrowed from that archive) and what the directory says
// of them. It is inflated when a reader first asks for it (package_get_part).
struct DeferredEntry {
  zip::EntryInfo info;
  ByteView compressed;
  std::uint64_t cap = 0;  // the most it may inflate to, by what reads it
};

// A part's bytes: owned, or borrowed from storage that outlives every use
// of the package (a writer hands media over this way, so that they go to
// the deflater without a copy), or not inflated yet (a part nobody has read
// costs only its compressed bytes). Equal when the bytes are equal.
class PartBytes {
 public:
  PartBytes() = default;
  PartBytes(Bytes owned) : bytes_(std::move(owned)) {}  // NOLINT: implicit, a part owns its bytes by default
  static PartBytes borrow(ByteView view) {
    PartBytes b;
    b.bytes_ = view;
    return b;
  }

  static PartBytes deferred(DeferredEntry entry) {
    PartBytes b;
    b.bytes_ = std::move(entry);
    return b;
  }

  // A deferred part has no bytes to show until it is inflated.
  ByteView view() const {
    if (const auto* v = std::get_if<ByteView>(&bytes_)) return *v;
    if (const auto* b = std::get_if<Bytes>(&bytes_)) return *b;
    return {};
  }
  const DeferredEntry* deferred_entry() const { return std::get_if<DeferredEntry>(&bytes_); }
  // Replaces a deferred part's entry with its inflated bytes. The bytes are
  // the same part, so this is allowed on a part read through a const package.
  void settle(Bytes inflated) const { bytes_ = std::move(inflated); }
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
    const DeferredEntry *da = a.deferred_entry(), *db = b.deferred_entry();
    if (da || db) {
      if (!da || !db) return false;
      return da->info.crc32 == db->info.crc32 && da->info.size == db->info.size &&
             std::equal(da->compressed.begin(), da->compressed.end(), db->compressed.begin(), db->compressed.end());
    }
    const ByteView x = a.view(), y = b.view();
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
  }

 private:
  // Mutable only for `settle`: a deferred entry turns into its bytes.
  mutable std::variant<Bytes, ByteView, DeferredEntry> bytes_;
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

  // Parts read with their inflation deferred (read_package_deferred) draw on
  // one budget of inflated bytes; the first part that fails to inflate is
  // recorded here, reads as absent, and its error is the read's error
  // (package_inflation_error). Mutable: inflating a part on first look does
  // not change what the package holds.
  struct Inflation {
    std::uint64_t budget = 0;
    std::uint64_t left = 0;
    std::optional<PackageError> error;
  };
  mutable Inflation inflation;
};

struct PartView {
  std::string_view content_type;
  ByteView data;
  // The most an element tree of the part may take, in bytes: what its
  // package's budget allows (xml_tree_limit).
  std::size_t xml_tree_limit = SIZE_MAX;
};

// A deferred part is inflated here, on its first look; one that cannot be
// (corrupt, over its cap or the package's budget) reads as absent and its
// error is kept for package_inflation_error.
std::optional<PartView> package_get_part(const Package& pkg, std::string_view name);
// The most an element tree of one of the package's parts may take, in bytes
// as xml_parse_document counts them: the package's inflation budget, and at
// least kXmlTreeFloor, so that a tree built from a small file stays bounded
// while a part of ordinary markup (a slide of tens of thousands of shapes, a
// chart of a hundred thousand points) still reads (no limit for a package
// that was not read from a file).
inline constexpr std::uint64_t kXmlTreeFloor = std::uint64_t{256} << 20;
std::size_t xml_tree_limit(const Package& pkg);

// Inflates a deferred entry within its cap and what is left of the budget,
// which it draws on. Errors are Io, the text naming the part.
std::expected<Bytes, PackageError> inflate_entry(const DeferredEntry& entry, Package::Inflation& budget);
// The first failure to inflate a deferred part, if any.
const std::optional<PackageError>& package_inflation_error(const Package& pkg);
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
