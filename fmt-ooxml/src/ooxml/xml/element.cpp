#include "ooxml/xml/element.hpp"

#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {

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
    const std::vector<XmlNode>* nodes;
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
