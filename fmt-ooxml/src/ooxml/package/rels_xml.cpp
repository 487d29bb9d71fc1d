/*
 * Turns relationship XML into a list and back. The reader pulls one token at a time and keeps only
 * the attributes of Relationship tags; the first tokenizer error, missing attribute or unknown
 * mode ends the read with an error naming the part, and the entries gathered so far are dropped.
 * The writer emits one element per entry in list order and leaves TargetMode out for Internal,
 * which the reader assumes when it is absent.
 */
#include "ooxml/package/rels_xml.hpp"

#include "ooxml/package/content_types.hpp"
#include "ooxml/xml/writer.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::ooxml {

std::expected<Relationships, PackageError> read_rels_xml(ByteView bytes, std::string_view part_name) {
  Relationships rels;
  xml::Tokenizer tok(as_text(bytes));
  while (true) {
    auto t = tok.next();
    if (!t) return std::unexpected(xml_error(std::string(part_name), t.error().text()));
    if (t->kind == xml::TokenKind::EndOfInput) return rels;
    if (t->kind != xml::TokenKind::StartTag && t->kind != xml::TokenKind::EmptyTag) continue;
    if (local_name(t->name) != "Relationship") continue;
    auto id = start_tag_attr(tok.attributes(), "Id");
    auto type = start_tag_attr(tok.attributes(), "Type");
    auto target = start_tag_attr(tok.attributes(), "Target");
    if (!id || !type || !target)
      return std::unexpected(malformed(std::string(part_name), "Relationship without Id/Type/Target"));
    TargetMode mode = TargetMode::Internal;
    if (auto m = start_tag_attr(tok.attributes(), "TargetMode")) {
      // The match is exact, so "external" in lower case is an error rather than a link inside the
      // package.
      if (*m == "External")
        mode = TargetMode::External;
      else if (*m != "Internal")
        return std::unexpected(malformed(std::string(part_name), "unknown TargetMode " + *m));
    }
    rels.push_back(Relationship{std::move(*id), std::move(*type), std::move(*target), mode});
  }
}

Bytes write_rels_xml(std::span<const Relationship> rels) {
  std::string s(kXmlDeclaration);
  s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& r : rels) {
    s += "<Relationship Id=\"";
    // Values are escaped, since a raw quote would end the attribute early.
    append_package_attr(s, r.id);
    s += "\" Type=\"";
    append_package_attr(s, r.type);
    s += "\" Target=\"";
    append_package_attr(s, r.target);
    s += '"';
    if (r.target_mode == TargetMode::External) s += " TargetMode=\"External\"";
    s += "/>";
  }
  s += "</Relationships>";
  return bytes_of(s);
}

}  // namespace dravo::ooxml
