#pragma once
// The content-type table "[Content_Types].xml": reading it (a streamed
// reader that builds no element tree), looking up a part's type, and
// rebuilding it from a package's parts for writing.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/package/part_name.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::ooxml {

inline constexpr std::string_view kContentTypesName = "[Content_Types].xml";
inline constexpr std::string_view kRelsContentType = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kXmlContentType = "application/xml";

struct ContentTypes {
  ContentTypeDefaults defaults;                              // document order, texts as written
  std::vector<std::pair<PartName, std::string>> overrides;  // document order
};

std::expected<ContentTypes, PackageError> read_content_types(ByteView bytes);

// The first Override naming the part exactly, else the Default of its
// extension, else none.
std::optional<std::string_view> content_type_for_part(const ContentTypes& ct, std::string_view part_name);
// The first Default whose extension equals `ext` ignoring ASCII case.
std::optional<std::string_view> default_content_type(const ContentTypes& ct, std::string_view ext);

// The package's defaults plus "rels" and "xml" when missing; an Override for
// every part whose Default does not already give its exact type.
ContentTypes build_content_types(const ContentTypeDefaults& defaults, std::span<const Part> parts);
Bytes write_content_types_xml(const ContentTypes& ct);

// The normalised value of the first attribute of a tag whose local name
// (after its last ':') is `name`; malformed attributes are skipped, and a
// value that fails normalisation gives none.
std::optional<std::string> start_tag_attr(std::span<const xml::Attribute> attrs, std::string_view name);

// The local name of a qualified name: the text after its last ':'.
std::string_view local_name(std::string_view qualified);

// Appends a value cleaned and escaped for the package-level parts: the
// characters XML forbids are dropped (xml_clean_chars); & < > " ' and CR
// are written as references; TAB and LF stay as they are.
void append_package_attr(std::string& out, std::string_view value);

}  // namespace dravo::ooxml
