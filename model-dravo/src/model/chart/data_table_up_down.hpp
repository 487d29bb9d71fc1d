#pragma once
// A chart's data table (a grid of the plotted values below the plot area)
// and the up/down bars of a line chart (per category, from the first line
// series' value to the last one's). The chart holds both optionally.

#include <cstdint>
#include <optional>

#include "model/chart/formats.hpp"
#include "json/declare.hpp"

namespace dravo {

// Three border flags default to true and keys to false; the writer leaves
// out exactly the values equal to these.
struct DataTable {
  bool horizontal = true;  // lines between the rows
  bool vertical = true;    // lines between the category columns
  bool outline = true;     // the outer border
  bool keys = false;       // each series row starts with its legend key
  std::optional<TextFormat> text_format;
  friend bool operator==(const DataTable&, const DataTable&);
};

struct UpDownBars {
  std::optional<std::uint16_t> gap_width;  // percent of a bar's width; none: 150
  std::optional<ShapeFormat> up;
  std::optional<ShapeFormat> down;
  friend bool operator==(const UpDownBars&, const UpDownBars&);
};

template <class = void>
constexpr auto json_declaration(json::For<DataTable>) {
  using json::field;
  return json::compiled_apart(json::record<DataTable>("DataTable", field("horizontal", &DataTable::horizontal).defaulted(true).omit_if(true),
                                 field("vertical", &DataTable::vertical).defaulted(true).omit_if(true),
                                 field("outline", &DataTable::outline).defaulted(true).omit_if(true),
                                 field("keys", &DataTable::keys).defaulted().omit_if_default(),
                                 field("textFormat", &DataTable::text_format).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<UpDownBars>) {
  using json::field;
  return json::compiled_apart(json::record<UpDownBars>("UpDownBars", field("gapWidth", &UpDownBars::gap_width).optional().omit_if_default(),
                                  field("up", &UpDownBars::up).optional().omit_if_default(),
                                  field("down", &UpDownBars::down).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::DataTable);
DRAVO_JSON_EXTERN(dravo::UpDownBars);
