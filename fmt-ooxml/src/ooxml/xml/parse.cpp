#include "ooxml/xml/parse.hpp"

#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

#include "base/utf8.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::ooxml {

namespace {

// The character of one of the five predefined entities, or 0.
char predefined_entity(std::string_view name) {
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "amp") return '&';
  if (name == "apos") return '\'';
  if (name == "quot") return '"';
  return 0;
}

// Appends the reference's text; false when the name is unknown or bad.
bool append_reference(std::string& out, std::string_view name) {
  if (char c = predefined_entity(name)) {
    out += c;
    return true;
  }
  if (auto s = xml_char_ref(name)) {
    out += *s;
    return true;
  }
  return false;
}

// Appends text with each CR LF pair and each lone CR turned into LF.
void append_normalised(std::string& out, std::string_view s) {
  std::size_t i = 0;
  for (;;) {
    std::size_t r = s.find('\r', i);
    if (r == std::string_view::npos) {
      out.append(s.substr(i));
      return;
    }
    out.append(s.substr(i, r - i));
    out += '\n';
    i = r + 1;
    if (i < s.size() && s[i] == '\n') ++i;
  }
}

std::string_view local_part(std::string_view qname) {
  std::size_t c = qname.rfind(':');
  return c == std::string_view::npos ? qname : qname.substr(c + 1);
}

class TreeBuilder {
 public:
  void start(std::string_view qname, std::span<const xml::Attribute> raw) {
    XmlElement el;
    std::size_t c = qname.rfind(':');
    if (c == std::string_view::npos) {
      el.name = qname;
    } else {
      el.prefix = qname.substr(0, c);
      el.name = qname.substr(c + 1);
    }
    if (!raw.empty()) el.attrs.reserve(raw.size());
    for (const xml::Attribute& a : raw) {
      if (a.malformed) continue;
      auto value = xml_unescape_attr(a.raw_value);
      if (!value) continue;
      el.attrs.push_back({std::string(local_part(a.name)), std::move(*value)});
    }
    open_.push_back(std::move(el));
    first_child_.push_back(pending_.size());
  }

  void end() {
    XmlElement el = std::move(open_.back());
    open_.pop_back();
    const std::size_t first = first_child_.back();
    first_child_.pop_back();
    // The children wait in one shared list until their element closes, and
    // then move into a list of exactly their number.
    if (first < pending_.size()) {
      el.children.reserve(pending_.size() - first);
      std::move(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(),
                std::back_inserter(el.children));
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end());
    }
    if (!open_.empty()) {
      pending_.push_back(XmlNode{std::move(el)});
    } else if (!root_) {
      root_ = std::move(el);
    }
    // A further top-level element is discarded.
  }

  void empty(std::string_view qname, std::span<const xml::Attribute> raw) {
    start(qname, raw);
    end();
  }

  // Text goes to the innermost open element, merged with a text run that
  // ends its children; outside the root it leaves no trace.
  std::string* text_sink() {
    if (open_.empty()) return nullptr;
    if (pending_.size() == first_child_.back() || !pending_.back().text())
      pending_.push_back(XmlNode{std::string()});
    return pending_.back().text();
  }

  // Drops a text run that stayed empty (an empty CDATA section, a reference
  // that inserted nothing) so that no empty runs appear in the tree.
  void drop_empty_text() {
    if (pending_.size() > first_child_.back() && pending_.back().text() && pending_.back().text()->empty())
      pending_.pop_back();
  }

  std::optional<XmlElement> take_root() { return std::move(root_); }

 private:
  std::vector<XmlElement> open_;          // open elements, children not yet attached
  std::vector<std::size_t> first_child_;  // per open element: its first child in pending_
  std::vector<XmlNode> pending_;          // children of the open elements, innermost last
  std::optional<XmlElement> root_;
};

}  // namespace

std::optional<std::string> xml_char_ref(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  std::string_view digits = name.substr(1);
  int base = 10;
  if (digits[0] == 'x') {
    digits.remove_prefix(1);
    base = 16;
  }
  if (digits.empty()) return std::nullopt;
  std::uint32_t cp = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, base);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
  std::string out;
  append_utf8(out, cp);
  return out;
}

std::optional<std::string> xml_unescape_attr(std::string_view raw) {
  bool plain = true;
  for (char c : raw) {
    if (c == '&' || c == '\t' || c == '\n' || c == '\r') {
      plain = false;
      break;
    }
  }
  if (plain) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\r') {
      out += ' ';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '\t' || c == '\n') {
      out += ' ';
    } else if (c == '&') {
      std::size_t semi = raw.find(';', i + 1);
      if (semi == std::string_view::npos) return std::nullopt;
      if (!append_reference(out, raw.substr(i + 1, semi - i - 1))) return std::nullopt;
      i = semi;
    } else {
      out += c;
    }
  }
  return out;
}

std::expected<XmlElement, PackageError> xml_parse_document(std::string_view text, std::string_view part_name) {
  xml::Tokenizer tok(text);
  TreeBuilder tree;
  for (;;) {
    auto t = tok.next();
    if (!t) return std::unexpected(xml_error(std::string(part_name), t.error().text()));
    switch (t->kind) {
      case xml::TokenKind::StartTag:
        tree.start(t->name, tok.attributes());
        break;
      case xml::TokenKind::EndTag:
        tree.end();
        break;
      case xml::TokenKind::EmptyTag:
        tree.empty(t->name, tok.attributes());
        break;
      case xml::TokenKind::Text:
      case xml::TokenKind::CData:
        if (std::string* sink = tree.text_sink()) {
          append_normalised(*sink, t->text);
          tree.drop_empty_text();
        }
        break;
      case xml::TokenKind::Reference:
        if (std::string* sink = tree.text_sink()) {
          // Unknown entities and bad character references insert nothing.
          (void)append_reference(*sink, t->name);
          tree.drop_empty_text();
        }
        break;
      case xml::TokenKind::Comment:
      case xml::TokenKind::Declaration:
      case xml::TokenKind::ProcessingInstruction:
      case xml::TokenKind::Doctype:
        break;
      case xml::TokenKind::EndOfInput: {
        // Elements still open are discarded with the builder.
        auto root = tree.take_root();
        if (!root) return std::unexpected(malformed(std::string(part_name), "no root element"));
        return std::move(*root);
      }
    }
  }
}

std::expected<XmlElement, PackageError> xml_parse_document(ByteView bytes, std::string_view part_name) {
  return xml_parse_document(as_text(bytes), part_name);
}

}  // namespace dravo::ooxml
