#pragma once
// A chart's legend, the title of a chart or an axis, and the manual position
// of one chart element. Holders keep them optional: an absent title or
// legend is not shown, an absent layout means automatic placement.

#include <optional>

#include "model/chart/formats.hpp"
#include "model/choices/chart.hpp"
#include "model/enums/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

// Fractions of the chart's size from its top-left corner. Neither read nor
// written values are checked or clamped (1.5 and -0.2 pass through).
struct ManualLayout {
  double x = 0;
  double y = 0;
  std::optional<double> w;  // none: the element keeps its automatic width
  std::optional<double> h;
  friend bool operator==(const ManualLayout&, const ManualLayout&);
};

// The legend's manual position and text format belong to the chart itself.
struct Legend {
  LegendPosition position = LegendPosition::right;
  bool overlay = false;  // drawn over the plot area, which keeps its full size
  friend bool operator==(const Legend&, const Legend&);
};

struct ChartTitle {
  std::optional<TextSource> text;  // none: an automatic text
  bool overlay = false;
  std::optional<TextFormat> text_format;
  std::optional<ManualLayout> layout;
  friend bool operator==(const ChartTitle&, const ChartTitle&);
};

template <class = void>
constexpr auto json_declaration(json::For<ManualLayout>) {
  using json::field;
  return json::compiled_apart(json::record<ManualLayout>("ManualLayout", field("x", &ManualLayout::x), field("y", &ManualLayout::y),
                                    field("w", &ManualLayout::w).optional().omit_if_default(),
                                    field("h", &ManualLayout::h).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<Legend>) {
  using json::field;
  return json::compiled_apart(json::record<Legend>("Legend", field("position", &Legend::position),
                              field("overlay", &Legend::overlay).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<ChartTitle>) {
  using json::field;
  return json::compiled_apart(json::record<ChartTitle>("ChartTitle", field("text", &ChartTitle::text).optional().omit_if_default(),
                                  field("overlay", &ChartTitle::overlay).defaulted().omit_if_default(),
                                  field("textFormat", &ChartTitle::text_format).optional().omit_if_default(),
                                  field("layout", &ChartTitle::layout).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ManualLayout);
DRAVO_JSON_EXTERN(dravo::Legend);
DRAVO_JSON_EXTERN(dravo::ChartTitle);
