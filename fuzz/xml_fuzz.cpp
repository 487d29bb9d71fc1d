// Tokenizing and parsing never crash on any input. Whatever parses into a
// tree is written back with the XML writer and parses again into the same
// tree, its texts cleaned of what XML 1.0 does not allow.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ooxml/xml/element.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/writer.hpp"
#include "xml/tokenizer.hpp"

namespace {

using namespace dravo::ooxml;

void check_tokens(std::string_view in) {
  dravo::xml::Tokenizer tok(in);
  const char* lo = in.data();
  const char* hi = in.data() + in.size();
  auto inside = [&](std::string_view v) { return v.empty() || (v.data() >= lo && v.data() + v.size() <= hi); };
  for (;;) {
    auto t = tok.next();
    if (!t) {
      if (t.error().offset > in.size() || t.error().message.empty()) std::abort();
      return;
    }
    if (t->kind == dravo::xml::TokenKind::EndOfInput) return;
    if (!inside(t->name) || !inside(t->text) || t->offset >= in.size()) std::abort();
    for (const auto& a : tok.attributes())
      if (!inside(a.name) || !inside(a.raw_value)) std::abort();
    if (tok.open_depth() > dravo::xml::Limits{}.max_depth) std::abort();
  }
}

void write(XmlWriter& w, const XmlElement& el) {
  std::vector<XmlWriteAttr> attrs;
  for (const XmlAttribute& a : el.attrs)
    if (!a.name.empty()) attrs.push_back({a.name, a.value});
  const std::string name = xml_qualified_name(el);
  if (el.children.empty()) {
    xml_write_empty(w, name, attrs);
    return;
  }
  xml_write_start(w, name, attrs);
  for (const XmlNode& n : el.children) {
    if (const XmlElement* c = n.element())
      write(w, *c);
    else
      xml_write_text(w, *n.text());
  }
  xml_write_end(w, name);
}

// Names are written as prefix:name, or the name alone with an empty prefix,
// so a name read from "<:x>" comes back as "x" and one that then starts
// like other markup ("<:?x>", "<:!x>") cannot be written as a tag at all.
bool writable(const XmlElement& el) {
  std::string q = xml_qualified_name(el);
  if (q.empty() || q[0] == '?' || q[0] == '!' || q[0] == '/') return false;
  for (const XmlNode& n : el.children)
    if (const XmlElement* c = n.element(); c && !writable(*c)) return false;
  return true;
}

// The tree as it reads back after writing: names split again from their
// written form, attribute values and texts cleaned, attributes without a local name gone (they cannot be written),
// text runs that cleaning empties gone and the runs around them merged.
XmlElement expected(const XmlElement& el) {
  XmlElement out;
  std::string q = xml_qualified_name(el);
  std::size_t colon = q.rfind(':');
  out.name = colon == std::string::npos ? q : q.substr(colon + 1);
  out.prefix = colon == std::string::npos ? std::string() : q.substr(0, colon);
  for (const XmlAttribute& a : el.attrs)
    if (!a.name.empty()) out.attrs.push_back({a.name, xml_clean_chars(a.value)});
  for (const XmlNode& n : el.children) {
    if (const XmlElement* c = n.element()) {
      out.children.push_back(XmlNode{expected(*c)});
      continue;
    }
    std::string t = xml_clean_chars(*n.text());
    if (t.empty()) continue;
    if (!out.children.empty() && out.children.back().text())
      *out.children.back().text() += t;
    else
      out.children.push_back(XmlNode{std::move(t)});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  check_tokens(in);
  auto tree = xml_parse_document(in, "/fuzz.xml");
  if (!tree) {
    if (package_error_message(tree.error()).empty()) std::abort();
    return 0;
  }
  if (!writable(*tree)) return 0;
  XmlWriter w = xml_writer_new();
  write(w, *tree);
  dravo::Bytes out = xml_writer_into_bytes(std::move(w));
  auto again = xml_parse_document(out, "/fuzz.xml");
  if (!again || !(*again == expected(*tree))) std::abort();
  return 0;
}
