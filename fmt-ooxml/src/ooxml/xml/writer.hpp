#pragma once
// The writer of every generated XML part: appends tags and text to a byte
// buffer, escaping as needed and removing characters that XML 1.0 does not
// allow, so that control characters in model text can never make a written
// part ill-formed. Output is compact: no indentation and no line breaks but
// the CR LF after the declaration. Names are written exactly as given
// (prefix included) and are neither checked nor escaped; the caller keeps
// start and end tags balanced.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.hpp"

namespace dravo::ooxml {

// One attribute to write.
struct XmlWriteAttr {
  std::string_view name;
  std::string_view value;
};

// An ordered attribute list: a braced list of {name, value} pairs, or a
// span or vector of XmlWriteAttr or of owned (name, value) string pairs.
class XmlAttrs {
 public:
  XmlAttrs() = default;
  XmlAttrs(std::initializer_list<XmlWriteAttr> list) : views_(list.begin(), list.size()) {}
  XmlAttrs(std::span<const XmlWriteAttr> attrs) : views_(attrs) {}
  XmlAttrs(const std::vector<XmlWriteAttr>& attrs) : views_(attrs) {}
  XmlAttrs(std::span<const std::pair<std::string, std::string>> attrs) : owned_(attrs) {}
  XmlAttrs(const std::vector<std::pair<std::string, std::string>>& attrs) : owned_(attrs) {}

  template <class F>
  void for_each(F&& f) const {
    for (const auto& a : views_) f(a.name, a.value);
    for (const auto& a : owned_) f(std::string_view(a.first), std::string_view(a.second));
  }

 private:
  std::span<const XmlWriteAttr> views_;
  std::span<const std::pair<std::string, std::string>> owned_;
};

// A start tag with its attributes already escaped, ready to be emitted as a
// start tag or as an empty-element tag.
struct XmlStartTag {
  std::string name;
  std::string attrs;  // each attribute as ` name="escaped value"`
};

class XmlWriter {
 public:
  // A new writer already holds the declaration and CR LF (57 bytes).
  XmlWriter();

  // The writer's event operations.
  void emit_start(const XmlStartTag& tag);  // <name attrs>
  void emit_empty(const XmlStartTag& tag);  // <name attrs/>
  void emit_end(std::string_view name);     // </name>
  void emit_text(std::string_view text);    // cleaned and escaped text
  // Start or empty-element tag straight from a name and attributes.
  void emit_tag(std::string_view name, const XmlAttrs& attrs, bool empty);

  const std::string& buffer() const { return out_; }
  Bytes into_bytes() &&;

 private:
  std::string out_;
};

inline constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

XmlWriter xml_writer_new();
void xml_write_start(XmlWriter& w, std::string_view name, XmlAttrs attrs = {});
void xml_write_empty(XmlWriter& w, std::string_view name, XmlAttrs attrs = {});
void xml_write_end(XmlWriter& w, std::string_view name);
// Start tag, text, end tag; an empty text still gives a start and an end tag.
void xml_write_text_element(XmlWriter& w, std::string_view name, XmlAttrs attrs, std::string_view text);
void xml_write_text(XmlWriter& w, std::string_view text);
Bytes xml_writer_into_bytes(XmlWriter&& w);

XmlStartTag xml_start_tag(std::string_view name, XmlAttrs attrs = {});

// The text without the characters XML 1.0 forbids: C0 controls other than
// TAB, LF and CR, U+FFFE and U+FFFF (and, in text that is not valid UTF-8,
// every byte that is not part of a valid sequence).
std::string xml_clean_chars(std::string_view text);

// Escaped forms, after cleaning: for attribute values (& < > " ' TAB LF CR)
// and for character data (& < > CR).
void xml_append_escaped_attr(std::string& out, std::string_view value);
void xml_append_escaped_text(std::string& out, std::string_view text);

}  // namespace dravo::ooxml
