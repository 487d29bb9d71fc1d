#include "pptx/masters/placeholder_ph.hpp"

namespace dravo::pptx {

const ooxml::XmlElement* placeholder_ph(const ooxml::XmlElement& shape) {
  for (const ooxml::XmlElement& c : ooxml::xml_child_elements(shape)) {
    if (c.name.size() < 2 || !c.name.starts_with("nv")) continue;
    const ooxml::XmlElement* nv_pr = ooxml::xml_child(c, "nvPr");
    return nv_pr ? ooxml::xml_child(*nv_pr, "ph") : nullptr;
  }
  return nullptr;
}

std::vector<std::string> slide_placeholder_types(std::vector<std::string> types) {
  std::erase_if(types, [](const std::string& t) { return t == "sldNum" || t == "ftr" || t == "hdr" || t == "dt"; });
  return types;
}

}  // namespace dravo::pptx
