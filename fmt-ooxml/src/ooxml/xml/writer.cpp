#include "ooxml/xml/writer.hpp"

#include <array>

#include "base/utf8.hpp"

namespace dravo::ooxml {

namespace {

// Length of the character at byte i when XML 1.0 allows it, or 0 when the
// byte starts a forbidden character or an invalid UTF-8 sequence. `bad_len`
// receives the number of bytes to drop in that case.
std::size_t allowed_char_at(std::string_view s, std::size_t i, std::size_t& bad_len) {
  bad_len = 1;
  const Utf8Char c = decode_utf8(s, i);
  if (!c.valid) return 0;
  if (c.cp < 0x80) return (c.cp >= 0x20 || c.cp == 0x09 || c.cp == 0x0A || c.cp == 0x0D) ? 1 : 0;
  if (c.cp == 0xFFFE || c.cp == 0xFFFF) {
    bad_len = 3;
    return 0;
  }
  return c.length;
}

// Offset of the first byte to drop, or npos when the text is clean.
std::size_t first_unclean(std::string_view s) {
  std::size_t bad_len;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = allowed_char_at(s, i, bad_len);
    if (!len) return i;
    i += len;
  }
  return std::string_view::npos;
}

void clean_into(std::string& out, std::string_view s, std::size_t from) {
  out.append(s.substr(0, from));
  std::size_t bad_len;
  for (std::size_t i = from; i < s.size();) {
    std::size_t len = allowed_char_at(s, i, bad_len);
    if (len) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      i += bad_len;
    }
  }
}

// Escape tables: the replacement of each byte, or null to copy it.
using EscapeTable = std::array<const char*, 256>;

constexpr EscapeTable kAttrEscapes = [] {
  EscapeTable t{};
  t['&'] = "&amp;";
  t['<'] = "&lt;";
  t['>'] = "&gt;";
  t['"'] = "&quot;";
  t['\''] = "&apos;";
  t['\t'] = "&#9;";
  t['\n'] = "&#10;";
  t['\r'] = "&#13;";
  return t;
}();

constexpr EscapeTable kTextEscapes = [] {
  EscapeTable t{};
  t['&'] = "&amp;";
  t['<'] = "&lt;";
  t['>'] = "&gt;";
  t['\r'] = "&#13;";
  return t;
}();

void append_escaped(std::string& out, std::string_view s, const EscapeTable& table) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char* rep = table[static_cast<unsigned char>(s[i])];
    if (!rep) continue;
    out.append(s.substr(run, i - run));
    out.append(rep);
    run = i + 1;
  }
  out.append(s.substr(run));
}

void append_clean_escaped(std::string& out, std::string_view s, const EscapeTable& table) {
  std::size_t bad = first_unclean(s);
  if (bad == std::string_view::npos) {
    append_escaped(out, s, table);
    return;
  }
  std::string cleaned;
  clean_into(cleaned, s, bad);
  append_escaped(out, cleaned, table);
}

}  // namespace

std::string xml_clean_chars(std::string_view text) {
  std::size_t bad = first_unclean(text);
  if (bad == std::string_view::npos) return std::string(text);
  std::string out;
  clean_into(out, text, bad);
  return out;
}

void xml_append_escaped_attr(std::string& out, std::string_view value) {
  append_clean_escaped(out, value, kAttrEscapes);
}

void xml_append_escaped_text(std::string& out, std::string_view text) {
  append_clean_escaped(out, text, kTextEscapes);
}

XmlWriter::XmlWriter() : out_(kXmlDeclaration) {}

void XmlWriter::emit_start(const XmlStartTag& tag) {
  out_ += '<';
  out_ += tag.name;
  out_ += tag.attrs;
  out_ += '>';
}

void XmlWriter::emit_empty(const XmlStartTag& tag) {
  out_ += '<';
  out_ += tag.name;
  out_ += tag.attrs;
  out_ += "/>";
}

void XmlWriter::emit_end(std::string_view name) {
  out_ += "</";
  out_ += name;
  out_ += '>';
}

void XmlWriter::emit_text(std::string_view text) { xml_append_escaped_text(out_, text); }

Bytes XmlWriter::into_bytes() && {
  Bytes b = bytes_of(out_);
  std::string().swap(out_);
  return b;
}

namespace {
void append_attrs(std::string& out, const XmlAttrs& attrs) {
  attrs.for_each([&](std::string_view n, std::string_view v) {
    out += ' ';
    out += n;
    out += "=\"";
    xml_append_escaped_attr(out, v);
    out += '"';
  });
}
}  // namespace

void XmlWriter::emit_tag(std::string_view name, const XmlAttrs& attrs, bool empty) {
  out_ += '<';
  out_ += name;
  append_attrs(out_, attrs);
  if (empty) out_ += '/';
  out_ += '>';
}

XmlStartTag xml_start_tag(std::string_view name, XmlAttrs attrs) {
  XmlStartTag tag;
  tag.name = name;
  append_attrs(tag.attrs, attrs);
  return tag;
}

XmlWriter xml_writer_new() { return XmlWriter(); }

void xml_write_start(XmlWriter& w, std::string_view name, XmlAttrs attrs) {
  w.emit_tag(name, attrs, false);
}

void xml_write_empty(XmlWriter& w, std::string_view name, XmlAttrs attrs) {
  w.emit_tag(name, attrs, true);
}

void xml_write_end(XmlWriter& w, std::string_view name) { w.emit_end(name); }

void xml_write_text_element(XmlWriter& w, std::string_view name, XmlAttrs attrs, std::string_view text) {
  xml_write_start(w, name, attrs);
  xml_write_text(w, text);
  xml_write_end(w, name);
}

void xml_write_text(XmlWriter& w, std::string_view text) { w.emit_text(text); }

Bytes xml_writer_into_bytes(XmlWriter&& w) { return std::move(w).into_bytes(); }

}  // namespace dravo::ooxml
