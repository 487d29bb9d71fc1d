#pragma once
// The element tree of one parsed XML part and the lookups that part readers
// walk it with.
//
// Names are matched by local name only, byte for byte. Element prefixes are
// kept as written but never resolved to namespaces; attribute prefixes are
// dropped when the tree is built, so `r:id` is found as "id" and a namespace
// declaration `xmlns:a` as "a" (a default declaration as "xmlns"). Every
// attribute is kept in document order, also two that differ only by prefix.
//
// A tree built by xml_parse_document (parse.hpp) never holds two adjacent
// text runs, keeps whitespace between elements as text runs (readers skip
// text when they look for elements) and holds no comments, processing
// instructions or declarations. Its depth is bounded by the tokenizer's
// nesting limit, so copying and destroying a tree cannot exhaust the stack.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dravo::ooxml {

struct XmlAttribute {
  std::string name;   // local name: the qualified name after its last ':'
  std::string value;  // normalised value (xml_unescape_attr)

  friend bool operator==(const XmlAttribute&, const XmlAttribute&) = default;
};

struct XmlNode;

struct XmlElement {
  std::string name;    // local name: the qualified name after its last ':'
  std::string prefix;  // the qualified name before its last ':', or empty
  std::vector<XmlAttribute> attrs;
  std::vector<XmlNode> children;  // elements and text runs in document order

  friend bool operator==(const XmlElement&, const XmlElement&);
};

// Exactly one of an element or a text run.
struct XmlNode {
  std::variant<XmlElement, std::string> value;

  const XmlElement* element() const { return std::get_if<XmlElement>(&value); }
  XmlElement* element() { return std::get_if<XmlElement>(&value); }
  const std::string* text() const { return std::get_if<std::string>(&value); }
  std::string* text() { return std::get_if<std::string>(&value); }

  friend bool operator==(const XmlNode&, const XmlNode&) = default;
};

inline bool operator==(const XmlElement& a, const XmlElement& b) {
  return a.name == b.name && a.prefix == b.prefix && a.attrs == b.attrs && a.children == b.children;
}

// The first child element with that local name, or null.
const XmlElement* xml_child(const XmlElement& el, std::string_view name);

// The value of the first attribute with that local name.
std::optional<std::string_view> xml_attr(const XmlElement& el, std::string_view name);

// xml_attr(el, "val").
std::optional<std::string_view> xml_attr_val(const XmlElement& el);

// The attribute read as a signed 64-bit integer; 0 when absent or unreadable.
std::int64_t xml_attr_i64_or_zero(const XmlElement& el, std::string_view name);

// The first element below `el` with that local name in document order
// (depth first, pre-order); `el` itself is never a candidate. Null if none.
const XmlElement* xml_find_descendant(const XmlElement& el, std::string_view name);

// The element's direct text children joined in order; text inside child
// elements does not count. Empty when there are none.
std::string xml_text(const XmlElement& el);

// prefix + ":" + name, or the name alone when the prefix is empty. For
// messages that name an element as written.
std::string xml_qualified_name(const XmlElement& el);

// Iterates over the child elements of an element, skipping text runs:
//   for (const XmlElement& c : xml_child_elements(el)) ...
class XmlChildElements {
 public:
  class iterator {
   public:
    using value_type = XmlElement;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const XmlNode* p, const XmlNode* end) : p_(p), end_(end) { skip(); }
    const XmlElement& operator*() const { return *p_->element(); }
    const XmlElement* operator->() const { return p_->element(); }
    iterator& operator++() {
      ++p_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.p_ == b.p_; }

   private:
    void skip() {
      while (p_ != end_ && !p_->element()) ++p_;
    }
    const XmlNode* p_ = nullptr;
    const XmlNode* end_ = nullptr;
  };

  explicit XmlChildElements(const XmlElement& el)
      : begin_(el.children.data()), end_(el.children.data() + el.children.size()) {}
  iterator begin() const { return {begin_, end_}; }
  iterator end() const { return {end_, end_}; }

 private:
  const XmlNode* begin_;
  const XmlNode* end_;
};

inline XmlChildElements xml_child_elements(const XmlElement& el) { return XmlChildElements(el); }

}  // namespace dravo::ooxml
