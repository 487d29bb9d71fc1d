#include "ooxml/xml/element.hpp"

#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {

namespace {

std::pmr::memory_resource* heap() { return std::pmr::new_delete_resource(); }

// The arena an element's lists live in, or null when they are on the heap.
XmlArena* arena_of(const XmlNodeList& list) {
  std::pmr::memory_resource* r = list.get_allocator().resource();
  return r == heap() ? nullptr : dynamic_cast<XmlArena*>(r);
}

}  // namespace

XmlElement::XmlElement(const XmlElement& o)
    : name(o.name),
      prefix(o.prefix),
      attrs(o.attrs.begin(), o.attrs.end(), heap()),
      children(o.children.begin(), o.children.end(), heap()) {}

// An element that owns no share but whose lists are in an arena is part of a
// tree that owns it; once moved out of that tree it needs a share of its own.
XmlElement::XmlElement(XmlElement&& o) noexcept
    : storage_(o.storage_ ? std::move(o.storage_) : XmlArenaRef(arena_of(o.children))),
      name(std::move(o.name)),
      prefix(std::move(o.prefix)),
      attrs(std::move(o.attrs)),
      children(std::move(o.children)) {}

// Replaces the whole element, storage included. The source is moved out
// first, so it may be a descendant of this element.
XmlElement& XmlElement::operator=(XmlElement&& o) noexcept {
  if (this == &o) return *this;
  XmlElement taken(std::move(o));
  std::destroy_at(this);
  ::new (static_cast<void*>(this)) XmlElement(std::move(taken));
  return *this;
}

XmlElement& XmlElement::operator=(const XmlElement& o) {
  if (this == &o) return *this;
  XmlElement copy(o);
  return *this = std::move(copy);
}

const XmlElement* xml_child(const XmlElement& el, std::string_view name) {
  for (const XmlNode& n : el.children)
    if (const XmlElement* c = n.element(); c && c->name == name) return c;
  return nullptr;
}

std::optional<std::string_view> xml_attr(const XmlElement& el, std::string_view name) {
  for (const XmlAttribute& a : el.attrs)
    if (a.name == name) return std::string_view(a.value);
  return std::nullopt;
}

std::optional<std::string_view> xml_attr_val(const XmlElement& el) { return xml_attr(el, "val"); }

std::int64_t xml_attr_i64_or_zero(const XmlElement& el, std::string_view name) {
  auto text = xml_attr(el, name);
  if (!text) return 0;
  return xml_parse_i64(*text).value_or(0);
}

const XmlElement* xml_find_descendant(const XmlElement& el, std::string_view name) {
  // Pre-order walk with an explicit stack of (children, next index): the
  // tree's depth is bounded, but the walk does not rely on it.
  struct Frame {
    const XmlNodeList* nodes;
    std::size_t next;
  };
  std::vector<Frame> stack;
  stack.push_back({&el.children, 0});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.nodes->size()) {
      stack.pop_back();
      continue;
    }
    const XmlElement* c = (*f.nodes)[f.next++].element();
    if (!c) continue;
    if (c->name == name) return c;
    if (!c->children.empty()) stack.push_back({&c->children, 0});
  }
  return nullptr;
}

std::string xml_text(const XmlElement& el) {
  std::string out;
  for (const XmlNode& n : el.children)
    if (const std::string* t = n.text()) out += *t;
  return out;
}

std::string xml_qualified_name(const XmlElement& el) {
  if (el.prefix.empty()) return el.name;
  std::string out;
  out.reserve(el.prefix.size() + 1 + el.name.size());
  out += el.prefix;
  out += ':';
  out += el.name;
  return out;
}

}  // namespace dravo::ooxml
