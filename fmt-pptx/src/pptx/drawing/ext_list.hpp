#pragma once
// Reading the application extensions of an element's extension list.

#include <string_view>
#include <vector>

#include "ooxml/xml/element.hpp"

namespace dravo::pptx {

// Among the "ext" children of the element's child "extLst", the first that
// has a child of the given local name gives that child's element children,
// in order (the ext's uri is not looked at). Empty when there is none.
std::vector<const ooxml::XmlElement*> ext_list_children(const ooxml::XmlElement& el, std::string_view name);

}  // namespace dravo::pptx
