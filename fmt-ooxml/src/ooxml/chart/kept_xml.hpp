#pragma once
// The text kept for a chart the model cannot hold. It is written back
// unchanged, and its part gets no relationships of its own, so everything
// that refers to another part is cut out: the user shapes and the external
// data (by local name, at any depth) and every element carrying an
// attribute in the relationships namespace (pictures, hyperlinks, print
// header drawings), each with its whole subtree. All other bytes are copied
// as they are; with nothing to cut the text is the part's own.

#include <optional>
#include <string>
#include <string_view>

namespace dravo::ooxml {

struct KeptChartXml {
  std::string text;
  bool dropped_user_shapes = false;  // a userShapes or externalData element was cut
  bool dropped_links = false;        // an element referring to a relationship was cut
};

// None when the text does not tokenize (it then did not parse either).
std::optional<KeptChartXml> keep_chart_xml(std::string_view text);

}  // namespace dravo::ooxml
