#pragma once
// The fill of a chart series, marker or data point: none or a solid colour.
// Tagged by "type" beside its members; its messages call it "Fill".

#include <variant>

#include "model/fill/color.hpp"
#include "json/declare.hpp"

namespace dravo {

struct ChartFillNone {
  friend bool operator==(const ChartFillNone&, const ChartFillNone&) = default;
};

struct ChartFillSolid {
  Color color;
  friend bool operator==(const ChartFillSolid&, const ChartFillSolid&) = default;
};

struct ChartFill : std::variant<ChartFillNone, ChartFillSolid> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<ChartFill>) {
  using json::field;
  return json::compiled_apart(json::tagged<ChartFill>("Fill", "type", json::unit("none"),
                                 json::body("solid", field("color", &ChartFillSolid::color))));
}
// Named apart from the shape fill (also "Fill" in messages) in TypeScript.
constexpr std::string_view ts_name(json::For<ChartFill>) { return "ChartFill"; }

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ChartFill);
