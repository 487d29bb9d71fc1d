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

// xml_unescape_attr into `out` (which it replaces); false when the value
// cannot be read.
bool unescape_attr_into(std::string& out, std::string_view raw) {
  bool plain = true;
  for (char c : raw) {
    if (c == '&' || c == '\t' || c == '\n' || c == '\r') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out.assign(raw);
    return true;
  }
  out.clear();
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
      if (semi == std::string_view::npos) return false;
      if (!append_reference(out, raw.substr(i + 1, semi - i - 1))) return false;
      i = semi;
    } else {
      out += c;
    }
  }
  return true;
}

// Builds the tree with one move per node: the children of the element open
// at depth d are built in place in a scratch list kept for depth d + 1, and
// move into a list of exactly their number when their element closes. The
// scratch lists keep their capacity from element to element, so building
// allocates only the final lists and the longer strings.
class TreeBuilder {
 public:
  void start(std::string_view qname, std::span<const xml::Attribute> raw) {
    XmlElement* el = nullptr;
    if (!open_.empty()) {
      el = &std::get<XmlElement>(scratch(open_.size()).emplace_back().value);  // a node holds an element first
    } else if (!root_closed_) {
      root_ = XmlElement{};
      el = &root_;
    } else {
      // A further top-level element is read and discarded.
      discarded_ = XmlElement{};
      el = &discarded_;
    }
    std::size_t c = qname.rfind(':');
    if (c == std::string_view::npos) {
      el->name = qname;
    } else {
      el->prefix = qname.substr(0, c);
      el->name = qname.substr(c + 1);
    }
    if (!raw.empty()) el->attrs.reserve(raw.size());
    for (const xml::Attribute& a : raw) {
      if (a.malformed) continue;
      XmlAttribute& attr = el->attrs.emplace_back();
      if (!unescape_attr_into(attr.value, a.raw_value)) {
        el->attrs.pop_back();
        continue;
      }
      attr.name = local_part(a.name);
    }
    open_.push_back(el);
    scratch(open_.size()).clear();
  }

  void end() {
    XmlElement* el = open_.back();
    std::vector<XmlNode>& kids = scratch(open_.size());
    if (!kids.empty()) {
      el->children.reserve(kids.size());
      for (XmlNode& n : kids) el->children.push_back(std::move(n));
      kids.clear();
    }
    open_.pop_back();
    if (open_.empty() && el == &root_) root_closed_ = true;
  }

  void empty(std::string_view qname, std::span<const xml::Attribute> raw) {
    start(qname, raw);
    end();
  }

  // Text goes to the innermost open element, merged with a text run that
  // ends its children; outside the root it leaves no trace.
  std::string* text_sink() {
    if (open_.empty()) return nullptr;
    std::vector<XmlNode>& kids = scratch(open_.size());
    if (kids.empty() || !kids.back().text()) return &kids.emplace_back().value.emplace<std::string>();
    return kids.back().text();
  }

  // Drops a text run that stayed empty (an empty CDATA section, a reference
  // that inserted nothing) so that no empty runs appear in the tree.
  void drop_empty_text() {
    std::vector<XmlNode>& kids = scratch(open_.size());
    if (!kids.empty() && kids.back().text() && kids.back().text()->empty()) kids.pop_back();
  }

  std::optional<XmlElement> take_root() {
    if (!root_closed_) return std::nullopt;
    return std::move(root_);
  }

 private:
  // The children being built for the element open at depth `depth` (1 for
  // the root). Lists of closed elements' children are left empty.
  std::vector<XmlNode>& scratch(std::size_t depth) {
    if (depth <= scratch_.size()) [[likely]]
      return scratch_[depth - 1];
    return grow_scratch(depth);
  }
  [[gnu::noinline]] std::vector<XmlNode>& grow_scratch(std::size_t depth) {
    while (scratch_.size() < depth) scratch_.emplace_back().reserve(16);
    return scratch_[depth - 1];
  }

  std::vector<XmlElement*> open_;  // the open elements, innermost last
  std::vector<std::vector<XmlNode>> scratch_;
  XmlElement root_;
  bool root_closed_ = false;
  XmlElement discarded_;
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
  std::string out;
  if (!unescape_attr_into(out, raw)) return std::nullopt;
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
