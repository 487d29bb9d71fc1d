#pragma once
// The symbol drawn at each point of a line or scatter series, and the
// formats of one point of a series. The JSON layer checks neither that a
// point's index lies within the series nor that indices differ.

#include <cstdint>
#include <optional>

#include "model/chart/formats.hpp"
#include "model/enums/chart.hpp"
#include "model/fill/chart_fill.hpp"
#include "json/declare.hpp"

namespace dravo {

struct Marker {
  MarkerSymbol symbol = MarkerSymbol::none;
  std::optional<std::uint8_t> size;  // points; none: the default size
  std::optional<ChartFill> fill;     // none: the series colour ("none" leaves it unfilled)
  std::optional<LineFormat> line;    // none: the series colour
  friend bool operator==(const Marker&, const Marker&);
};

struct DataPoint {
  std::uint32_t idx = 0;  // 0-based index into the series' values
  std::optional<ChartFill> fill;
  std::optional<LineFormat> line;
  std::optional<Marker> marker;  // replaces the series marker for this point
  friend bool operator==(const DataPoint&, const DataPoint&);
};

template <class = void>
constexpr auto json_declaration(json::For<Marker>) {
  using json::field;
  return json::compiled_apart(json::record<Marker>("Marker", field("symbol", &Marker::symbol),
                              field("size", &Marker::size).optional().omit_if_default(),
                              field("fill", &Marker::fill).optional().omit_if_default(),
                              field("line", &Marker::line).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<DataPoint>) {
  using json::field;
  return json::compiled_apart(json::record<DataPoint>("DataPoint", field("idx", &DataPoint::idx),
                                 field("fill", &DataPoint::fill).optional().omit_if_default(),
                                 field("line", &DataPoint::line).optional().omit_if_default(),
                                 field("marker", &DataPoint::marker).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Marker);
DRAVO_JSON_EXTERN(dravo::DataPoint);
