#pragma once
// The value of a chart shape: the chart, the data grid the user edits (one
// row per category, one column per series) and the media id of the embedded
// workbook. The grid is kept exactly as given: limits, padding and finite
// values are checked by the operation that replaces it, not here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/chart/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

// One column of the grid: its header, one value per category (none is an
// empty cell; the count need not match the categories) and the number
// format of its values (none: "General").
struct ChartSeriesData {
  std::string name;
  std::vector<std::optional<double>> values;
  std::optional<std::string> format_code;

  friend bool operator==(const ChartSeriesData&, const ChartSeriesData&);
};

struct ChartData {
  std::vector<std::string> categories;
  std::vector<ChartSeriesData> series;

  friend bool operator==(const ChartData&, const ChartData&);
};

struct ChartShape {
  Chart chart;
  ChartData data;
  std::optional<std::uint32_t> workbook;  // media entry of the workbook package

  friend bool operator==(const ChartShape&, const ChartShape&);
};

template <class = void>
constexpr auto json_declaration(json::For<ChartSeriesData>) {
  using json::field;
  return json::compiled_apart(json::record<ChartSeriesData>(
      "ChartSeriesData", field("name", &ChartSeriesData::name), field("values", &ChartSeriesData::values),
      field("formatCode", &ChartSeriesData::format_code).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<ChartData>) {
  using json::field;
  return json::compiled_apart(json::record<ChartData>("ChartData", field("categories", &ChartData::categories),
                                 field("series", &ChartData::series)));
}

template <class = void>
constexpr auto json_declaration(json::For<ChartShape>) {
  using json::field;
  return json::compiled_apart(json::record<ChartShape>("ChartShape", field("chart", &ChartShape::chart),
                                  field("data", &ChartShape::data),
                                  field("workbook", &ChartShape::workbook).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ChartSeriesData);
DRAVO_JSON_EXTERN(dravo::ChartData);
DRAVO_JSON_EXTERN(dravo::ChartShape);
