#pragma once
// What the timing and transition tests share: XML text in and out.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include <string_view>

#include "model/animation/animation.hpp"
#include "model/clip/media_clip.hpp"
#include "ooxml/xml/element.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo {
// Test messages show animations and clips as their JSON.
inline void PrintTo(const Animation& a, std::ostream* os) {
  std::string out;
  write_animation_json(a, out);
  *os << out;
}
inline void PrintTo(const MediaClip& c, std::ostream* os) {
  std::string out;
  write_media_clip_json(c, out);
  *os << out;
}
}  // namespace dravo

namespace dravo::pptx::testing {

inline constexpr std::string_view kNamespaces =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\"";

// The element tree of a text that must parse.
inline ooxml::XmlElement parse(std::string_view xml) {
  auto el = ooxml::xml_parse_document(xml, "/test.xml");
  EXPECT_TRUE(el.has_value()) << xml;
  return el ? std::move(*el) : ooxml::XmlElement{};
}

// `inner` inside a p:sld that declares the usual prefixes.
inline ooxml::XmlElement parse_slide(std::string_view inner) {
  return parse("<p:sld" + std::string(kNamespaces) + ">" + std::string(inner) + "</p:sld>");
}

// What a writer wrote after its declaration.
inline std::string written(const ooxml::XmlWriter& w) {
  return w.buffer().substr(ooxml::kXmlDeclaration.size());
}

inline std::vector<std::string> codes(const WarningSink& sink) {
  std::vector<std::string> out;
  for (const Warning& w : sink.warnings) out.push_back(w.code);
  return out;
}

}  // namespace dravo::pptx::testing
