#pragma once
// Where a chart takes its values from: cells of the embedded workbook (with
// the values last read from them) or values given in the chart itself. One
// value is a number, a text or a blank cell. Text sources (a title's or a
// series name's text) are in choices/chart.hpp.
//
// Nothing here checks one field against another: a cache whose length
// differs from the cells the formula names is kept as read.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"

namespace dravo {

// One cell value: a number, a text (also when it holds digits) or a blank.
// In JSON the value's own type tells which: a number, a string or null.
struct ChartValue : std::variant<double, std::string, std::monostate> {
  using variant::variant;
};

// The values come from cells: the reference in A1 notation with the sheet
// name (Sheet1!$B$2:$B$5) and, when present, the values last read there.
struct DataRefRef {
  std::string formula;
  std::optional<std::vector<ChartValue>> cache;
  friend bool operator==(const DataRefRef&, const DataRefRef&) = default;
};

// The values are given in the chart, with no cells behind them.
struct DataRefLiteral {
  std::vector<ChartValue> values;
  friend bool operator==(const DataRefLiteral&, const DataRefLiteral&) = default;
};

struct DataRef : std::variant<DataRefRef, DataRefLiteral> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<ChartValue>) {
  return json::compiled_apart(json::untagged<ChartValue>("ChartValue"));
}

template <class = void>
constexpr auto json_declaration(json::For<DataRef>) {
  using json::field;
  return json::compiled_apart(json::tagged<DataRef>(
      "DataRef", "type",
      json::body("ref", field("formula", &DataRefRef::formula),
                 field("cache", &DataRefRef::cache).optional().omit_if_default()),
      json::body("literal", field("values", &DataRefLiteral::values))));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ChartValue);
DRAVO_JSON_EXTERN(dravo::DataRef);
