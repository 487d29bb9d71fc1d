/*
 * Looks up an extension by the name of its content; the returned pointers own nothing, so the
 * element tree must outlive them.
 */
#include "pptx/drawing/ext_list.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

std::vector<const XmlElement*> ext_list_children(const XmlElement& el, std::string_view name) {
  std::vector<const XmlElement*> out;
  const XmlElement* list = ooxml::xml_child(el, "extLst");
  if (!list) return out;
  for (const XmlElement& ext : ooxml::xml_child_elements(*list)) {
    if (ext.name != "ext") continue;
    const XmlElement* holder = ooxml::xml_child(ext, name);
    if (!holder) continue;
    for (const XmlElement& c : ooxml::xml_child_elements(*holder)) out.push_back(&c);
    // Stops at the first match, even when its holder was empty.
    break;
  }
  return out;
}

}  // namespace dravo::pptx
