/*
 * Reads, queries, builds and writes the list that gives each part of a package its media type.
 * Reading collects defaults by file extension and overrides by part name, and a lookup tries the
 * overrides before the default. Building works the other way round: the defaults are settled
 * first, then a part gets an override just where its default would give the wrong type. The writer
 * turns either result into XML.
 */
#include "ooxml/package/content_types.hpp"

#include "base/try.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/writer.hpp"

namespace dravo::ooxml {

std::string_view local_name(std::string_view qualified) {
  std::size_t colon = qualified.rfind(':');
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// Compares names without their prefix, passes over malformed attributes and returns the value with
// its escapes resolved.
std::optional<std::string> start_tag_attr(std::span<const xml::Attribute> attrs, std::string_view name) {
  for (const auto& a : attrs) {
    if (a.malformed || local_name(a.name) != name) continue;
    return xml_unescape_attr(a.raw_value);
  }
  return std::nullopt;
}

std::expected<ContentTypes, PackageError> read_content_types(ByteView bytes) {
  const std::string part(kContentTypesName);
  ContentTypes ct;
  xml::Tokenizer tok(as_text(bytes));
  while (true) {
    auto t = tok.next();
    if (!t) return std::unexpected(xml_error(part, t.error().text()));
    if (t->kind == xml::TokenKind::EndOfInput) return ct;
    // Elements are recognised by local name alone; the root and unknown ones are passed over,
    // whatever their depth.
    if (t->kind != xml::TokenKind::StartTag && t->kind != xml::TokenKind::EmptyTag) continue;
    std::string_view name = local_name(t->name);
    if (name == "Default") {
      auto ext = start_tag_attr(tok.attributes(), "Extension");
      auto type = start_tag_attr(tok.attributes(), "ContentType");
      if (!ext || !type) return std::unexpected(malformed(part, "Default without Extension/ContentType"));
      ct.defaults.emplace_back(std::move(*ext), std::move(*type));
    } else if (name == "Override") {
      auto pn = start_tag_attr(tok.attributes(), "PartName");
      auto type = start_tag_attr(tok.attributes(), "ContentType");
      if (!pn || !type) return std::unexpected(malformed(part, "Override without PartName/ContentType"));
      // An invalid part name ends the whole read with an error, so each override kept has a
      // checked name.
      auto valid = TRY(validate_part_name(std::move(*pn)));
      ct.overrides.emplace_back(std::move(valid), std::move(*type));
    }
  }
}

std::optional<std::string_view> default_content_type(const ContentTypes& ct, std::string_view ext) {
  // Extensions match without regard to ASCII case, so "PNG" finds "png". With duplicates the first
  // entry wins.
  for (const auto& [e, type] : ct.defaults)
    if (eq_ignore_ascii_case(e, ext)) return type;
  return std::nullopt;
}

std::optional<std::string_view> content_type_for_part(const ContentTypes& ct, std::string_view part_name) {
  for (const auto& [name, type] : ct.overrides)
    if (name == part_name) return type;
  if (auto ext = part_name_extension(part_name)) return default_content_type(ct, *ext);
  return std::nullopt;
}

ContentTypes build_content_types(const ContentTypeDefaults& defaults, std::span<const Part> parts) {
  ContentTypes ct;
  ct.defaults = defaults;
  // Looks at the growing list and ignores case, so a preset "XML" keeps a second "xml" entry from
  // being added.
  auto has = [&](std::string_view ext) {
    for (const auto& d : ct.defaults)
      if (eq_ignore_ascii_case(d.first, ext)) return true;
    return false;
  };
  if (!has("rels")) ct.defaults.emplace_back("rels", kRelsContentType);
  if (!has("xml")) ct.defaults.emplace_back("xml", kXmlContentType);
  for (const auto& p : parts) {
    if (auto ext = part_name_extension(p.name)) {
      auto d = default_content_type(ct, *ext);
      if (d && *d == p.content_type) continue;
    }
    ct.overrides.emplace_back(p.name, p.content_type);
  }
  return ct;
}

void append_package_attr(std::string& out, std::string_view value) {
  // A character XML forbids (a control character a link target or a media
  // type brought in from JSON) would make the whole package ill-formed.
  const std::string clean = xml_clean_chars(value);
  for (char c : clean) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // A parser would turn a raw carriage return into other white space; as a character reference
      // it survives.
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

// Keeps the order of both lists, so the same input gives the same bytes. Each value passes through
// the escaping above, extensions included.
Bytes write_content_types_xml(const ContentTypes& ct) {
  std::string s(kXmlDeclaration);
  s += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  for (const auto& [ext, type] : ct.defaults) {
    s += "<Default Extension=\"";
    append_package_attr(s, ext);
    s += "\" ContentType=\"";
    append_package_attr(s, type);
    s += "\"/>";
  }
  for (const auto& [name, type] : ct.overrides) {
    s += "<Override PartName=\"";
    append_package_attr(s, name.view());
    s += "\" ContentType=\"";
    append_package_attr(s, type);
    s += "\"/>";
  }
  s += "</Types>";
  return bytes_of(s);
}

}  // namespace dravo::ooxml
