#pragma once
// Test helpers: one XML fragment as an element tree, a walk over a tree
// and the XML a writer produces without the declaration.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/warnings/warnings.hpp"
#include "model/table/table.hpp"

namespace dravo::pptx::testing {

inline ooxml::XmlElement parse_xml(std::string_view text) {
  auto el = ooxml::xml_parse_document(text, "/test.xml");
  EXPECT_TRUE(el.has_value()) << text;
  return el ? std::move(*el) : ooxml::XmlElement{};
}

// Every element of a tree in document order, without recursion.
template <class F>
void walk_elements(const ooxml::XmlElement& root, F&& f) {
  std::vector<const ooxml::XmlElement*> stack{&root};
  while (!stack.empty()) {
    const ooxml::XmlElement* el = stack.back();
    stack.pop_back();
    f(*el);
    for (auto it = el->children.rbegin(); it != el->children.rend(); ++it)
      if (const ooxml::XmlElement* c = it->element()) stack.push_back(c);
  }
}

// A table's merged regions per row: "RxC" for an anchor, "-" covered, "." plain.
inline std::vector<std::string> merge_map(const Table& t) {
  std::vector<std::string> out;
  for (const auto& row : t.cells) {
    std::string line;
    for (const TableCell& c : row) {
      if (!line.empty()) line += ' ';
      if (c.covered) line += '-';
      else if (c.row_span == 1 && c.col_span == 1) line += '.';
      else line += std::to_string(c.row_span) + "x" + std::to_string(c.col_span);
    }
    out.push_back(line);
  }
  return out;
}

// The writer's output after the declaration.
template <class F>
std::string written(F&& f, ColorMap map = {}) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  DrawingWriteContext ctx{w, map};
  f(ctx);
  return w.buffer().substr(ooxml::kXmlDeclaration.size());
}

// The codes of the sink's warnings with their counts, "code" or "code xN".
inline std::vector<std::string> codes(const WarningSink& sink) {
  std::vector<std::string> out;
  for (const Warning& w : sink.warnings)
    out.push_back(w.count == 1 ? w.code : w.code + " x" + std::to_string(w.count));
  return out;
}

}  // namespace dravo::pptx::testing
