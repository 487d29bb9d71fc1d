#include "ooxml/xml/parse.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

#include "base/utf8.hpp"
#include "xml/tokenizer.hpp"
#include "zip/zip_reader.hpp"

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

// XML 1.0 allows no C0 control but TAB, LF and CR, nor U+FFFE and U+FFFF.
// The reader drops them, as the writer does, so that what is read is what a
// save writes back. Returns the length of the forbidden character at byte i
// of valid UTF-8, or 0.
std::size_t forbidden_at(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x20) return (c == '\t' || c == '\n' || c == '\r') ? 0 : 1;
  if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
      (static_cast<unsigned char>(s[i + 2]) == 0xBE || static_cast<unsigned char>(s[i + 2]) == 0xBF))
    return 3;
  return 0;
}

// Appends the text without its forbidden characters.
void append_allowed(std::string& out, std::string_view s) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != 0xEF) continue;
    const std::size_t n = forbidden_at(s, i);
    if (!n) continue;
    out.append(s.substr(from, i - from));
    i += n - 1;
    from = i + 1;
  }
  out.append(s.substr(from));
}

// Appends text with each CR LF pair and each lone CR turned into LF, and
// without the characters XML does not allow.
void append_normalised(std::string& out, std::string_view s) {
  std::size_t i = 0;
  for (;;) {
    std::size_t r = s.find('\r', i);
    if (r == std::string_view::npos) {
      append_allowed(out, s.substr(i));
      return;
    }
    append_allowed(out, s.substr(i, r - i));
    out += '\n';
    i = r + 1;
    if (i < s.size() && s[i] == '\n') ++i;
  }
}

std::string_view local_part(std::string_view qname) {
  std::size_t c = qname.rfind(':');
  return c == std::string_view::npos ? qname : qname.substr(c + 1);
}

// The bytes that attribute-value normalisation replaces or starts at.
constexpr std::array<bool, 256> kAttrSpecial = [] {
  std::array<bool, 256> t{};
  for (char c : std::string_view("&\t\n\r")) t[static_cast<unsigned char>(c)] = true;
  // Forbidden characters: the C0 controls, and 0xEF, which starts U+FFFE
  // and U+FFFF (and other characters, copied as they are).
  for (unsigned c = 0; c < 0x20; ++c) t[c] = true;
  t[0xEF] = true;
  return t;
}();

// True when normalising the raw value leaves it as it is.
bool plain_attr(std::string_view raw) {
  for (char c : raw)
    if (kAttrSpecial[static_cast<unsigned char>(c)]) return false;
  return true;
}

// xml_unescape_attr into `out` (which it replaces); false when the value
// cannot be read.
bool unescape_attr_into(std::string& out, std::string_view raw) {
  if (plain_attr(raw)) {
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
    } else if (std::size_t n = forbidden_at(raw, i)) {
      i += n - 1;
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

}  // namespace

// Builds the tree with one move per node: the nodes of every open element
// are built in place on one stack, each element followed by the children
// read so far, and an element's children move into a list of exactly their
// number when it closes. Every list is allocated from the tree's arena and
// the stack keeps its capacity for the whole part, so building allocates
// only the arena's blocks and the longer strings.
class XmlTreeBuilder {
 public:
  explicit XmlTreeBuilder(std::size_t input_size) : arena_(new XmlArena(first_block(input_size))) {
    open_.reserve(32);
    stack_.reserve(64);
  }

  void start(std::string_view qname, std::span<const xml::Attribute> raw) {
    std::size_t c = qname.rfind(':');
    std::string_view local = c == std::string_view::npos ? qname : qname.substr(c + 1);
    std::string_view prefix = c == std::string_view::npos ? std::string_view() : qname.substr(0, c);
    open_.push_back(stack_.size());
    make_room();
    XmlElement& el = *stack_.emplace_back(NewElement{arena_.get(), local, prefix}).element();
    if (raw.empty()) return;
    el.attrs.reserve(raw.size());
    for (const xml::Attribute& a : raw) {
      if (a.malformed) continue;
      if (plain_attr(a.raw_value)) {
        el.attrs.emplace_back(NewAttribute{local_part(a.name), a.raw_value});
        continue;
      }
      XmlAttribute& attr = el.attrs.emplace_back();
      if (!unescape_attr_into(attr.value, a.raw_value)) {
        el.attrs.pop_back();
        continue;
      }
      attr.name = local_part(a.name);
    }
  }

  void end() {
    const std::size_t at = open_.back();
    open_.pop_back();
    XmlElement& el = *stack_[at].element();
    if (stack_.size() > at + 1) {
      el.children.reserve(stack_.size() - at - 1);
      for (std::size_t i = at + 1; i < stack_.size(); ++i) el.children.emplace_back(Relocate{stack_[i]});
      stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(at + 1), stack_.end());
    }
    if (!open_.empty()) return;
    // A top-level element closed: the first is the root, any further one is
    // read and discarded.
    if (!root_) {
      root_.emplace(XmlElement::BuildKey(), std::move(el));
      root_->own(XmlArenaRef(arena_.get()));
    }
    stack_.clear();
  }

  void empty(std::string_view qname, std::span<const xml::Attribute> raw) {
    start(qname, raw);
    end();
  }

  // Text goes to the innermost open element, merged with a text run that
  // ends its children; outside the root it leaves no trace.
  std::string* text_sink() {
    if (open_.empty()) return nullptr;
    // The top of the stack is the innermost open element itself when it has
    // no children yet, and that is never a text run.
    if (std::string* last = stack_.back().text()) return last;
    make_room();
    return stack_.emplace_back(NewText{}).text();
  }

  // Whether text now joins a run that is there already.
  bool in_text_run() const { return !open_.empty() && stack_.back().text() != nullptr; }

  // Drops a text run that stayed empty (an empty CDATA section, a reference
  // that inserted nothing) so that no empty runs appear in the tree.
  void drop_empty_text() {
    if (const std::string* last = stack_.back().text(); last && last->empty()) stack_.pop_back();
  }

  // Ends the build: from here on the tree's elements may be shared.
  std::optional<XmlElement> take_root() {
    arena_.get()->building_ = false;
    return std::move(root_);
  }

 private:
  using XmlValue = decltype(XmlNode::value);

  // Grows the full stack by moving its nodes as the builder does, so that
  // they take no share of the arena as ordinary moves out of it would.
  void make_room() {
    if (stack_.size() < stack_.capacity()) return;
    std::vector<XmlNode> bigger;
    bigger.reserve(stack_.capacity() * 2);
    for (XmlNode& n : stack_) bigger.emplace_back(Relocate{n});
    stack_.swap(bigger);
  }

  // The first block holds about what a part of this size needs, so that
  // most parts fit in one or two blocks.
  static std::size_t first_block(std::size_t input_size) { return std::max<std::size_t>(input_size * 2, 4096); }

  // Conversions that build a node or an attribute straight in the place it
  // is stored, with no temporary to move from.
  struct NewElement {
    std::pmr::memory_resource* arena;
    std::string_view name;
    std::string_view prefix;
    operator XmlNode() const {
      return XmlNode{XmlValue(std::in_place_type<XmlElement>, XmlElement::BuildKey(), arena, name, prefix)};
    }
  };
  struct NewAttribute {
    std::string_view name;
    std::string_view value;
    operator XmlAttribute() const { return XmlAttribute{std::string(name), std::string(value)}; }
  };
  struct NewText {
    operator XmlNode() const { return XmlNode{XmlValue(std::in_place_type<std::string>)}; }
  };
  // Moves a node from the stack into its parent's list.
  struct Relocate {
    XmlNode& from;
    operator XmlNode() const {
      if (XmlElement* e = from.element())
        return XmlNode{XmlValue(std::in_place_type<XmlElement>, XmlElement::BuildKey(), std::move(*e))};
      return XmlNode{XmlValue(std::in_place_type<std::string>, std::move(*from.text()))};
    }
  };

  // Declared first: the builder's share keeps the arena alive until the
  // nodes below are gone.
  XmlArenaRef arena_;
  std::vector<std::size_t> open_;  // stack positions of the open elements, innermost last
  std::vector<XmlNode> stack_;
  std::optional<XmlElement> root_;
};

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
  // A reference to a character XML does not allow reads as nothing, as
  // the character itself does.
  if ((cp < 0x20 && cp != 0x09 && cp != 0x0A && cp != 0x0D) || cp == 0xFFFE || cp == 0xFFFF) return out;
  append_utf8(out, cp);
  return out;
}

std::optional<std::string> xml_unescape_attr(std::string_view raw) {
  std::string out;
  if (!unescape_attr_into(out, raw)) return std::nullopt;
  return out;
}

namespace {

std::expected<XmlElement, PackageError> parse_limited(std::string_view text, std::string_view part_name,
                                                      std::size_t max_tree_bytes) {
  // A tag with more attributes than the whole tree may hold fails in the
  // tokenizer, before its list of them grows with the input.
  xml::Limits limits;
  if (max_tree_bytes != SIZE_MAX) limits.max_attributes = max_tree_bytes / kXmlAttributeBytes + 1;
  xml::Tokenizer tok(text, limits);
  XmlTreeBuilder tree(std::min(text.size(), max_tree_bytes / 2));
  std::size_t taken = 0;  // never more than max_tree_bytes
  auto over = [&](std::size_t bytes) {
    if (bytes > max_tree_bytes - taken) return true;
    taken += bytes;
    return false;
  };
  auto too_large = [&] {
    return std::unexpected(xml_error(std::string(part_name), "more elements and attributes than a tree of " +
                                                                 zip::size_text(max_tree_bytes) + " may hold"));
  };
  for (;;) {
    auto t = tok.next();
    if (!t) return std::unexpected(xml_error(std::string(part_name), t.error().text()));
    // What the token adds to the tree, counted before it is added.
    switch (t->kind) {
      case xml::TokenKind::StartTag:
      case xml::TokenKind::EmptyTag:
        if (over(kXmlElementBytes + tok.attributes().size() * kXmlAttributeBytes)) return too_large();
        break;
      case xml::TokenKind::Text:
      case xml::TokenKind::CData:
      case xml::TokenKind::Reference:
        if (!tree.in_text_run() && over(kXmlTextBytes)) return too_large();
        break;
      default:
        break;
    }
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

}  // namespace

std::expected<XmlElement, PackageError> xml_parse_document(std::string_view text, std::string_view part_name) {
  return parse_limited(text, part_name, SIZE_MAX);
}

std::expected<XmlElement, PackageError> xml_parse_document(ByteView bytes, std::string_view part_name) {
  return parse_limited(as_text(bytes), part_name, SIZE_MAX);
}

std::expected<XmlElement, PackageError> xml_parse_document(std::string_view text, std::string_view part_name,
                                                           std::size_t max_tree_bytes) {
  return parse_limited(text, part_name, max_tree_bytes);
}

std::expected<XmlElement, PackageError> xml_parse_document(ByteView bytes, std::string_view part_name,
                                                           std::size_t max_tree_bytes) {
  return parse_limited(as_text(bytes), part_name, max_tree_bytes);
}

}  // namespace dravo::ooxml
