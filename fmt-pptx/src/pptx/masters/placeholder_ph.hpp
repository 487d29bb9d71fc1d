#pragma once
// Where a shape element says it is a placeholder, and the placeholder types
// of a slide that decide its layout.

#include <string>
#include <vector>

#include "ooxml/xml/element.hpp"

namespace dravo::pptx {

// The ph element of a shape element: its first child element whose name
// begins with "nv", that element's nvPr, its ph. Null when any is missing.
const ooxml::XmlElement* placeholder_ph(const ooxml::XmlElement& shape);

// The list without the header and footer types "sldNum", "ftr", "hdr", "dt".
std::vector<std::string> slide_placeholder_types(std::vector<std::string> types);

}  // namespace dravo::pptx
