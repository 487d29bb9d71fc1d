#pragma once
// Error bars of a series: the axis they run along, the side of the point they
// extend to, their length, whether their ends are capped, and the stroke.
// A series holds a list of them, each with its own direction.

#include <optional>
#include <variant>

#include "model/chart/data_ref.hpp"
#include "model/chart/formats.hpp"
#include "model/enums/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

// How long the bars are. No sign or size is checked: the value is kept as
// read.
struct ErrorFixed {  // the same length for every point, in axis units
  double value = 0;
  friend bool operator==(const ErrorFixed&, const ErrorFixed&) = default;
};
struct ErrorPercentage {  // percent of each point's own value
  double value = 0;
  friend bool operator==(const ErrorPercentage&, const ErrorPercentage&) = default;
};
struct ErrorStdDev {  // a multiple of the series' standard deviation
  double value = 0;
  friend bool operator==(const ErrorStdDev&, const ErrorStdDev&) = default;
};
struct ErrorStdErr {  // the series' standard error
  friend bool operator==(const ErrorStdErr&, const ErrorStdErr&) = default;
};
// Lengths point by point towards higher (plus) and lower (minus) values; a
// single value serves every point.
struct ErrorCustom {
  std::optional<DataRef> plus;
  std::optional<DataRef> minus;
  friend bool operator==(const ErrorCustom&, const ErrorCustom&) = default;
};
struct ErrorAmount : std::variant<ErrorFixed, ErrorPercentage, ErrorStdDev, ErrorStdErr, ErrorCustom> {
  using variant::variant;
};

struct ErrorBars {
  ErrorBarDirection direction = ErrorBarDirection::y;
  ErrorBarType bar_type = ErrorBarType::both;
  ErrorAmount amount;
  bool no_end_cap = false;
  std::optional<LineFormat> line;

  friend bool operator==(const ErrorBars&, const ErrorBars&);
};

template <class = void>
constexpr auto json_declaration(json::For<ErrorAmount>) {
  using json::field;
  return json::compiled_apart(json::tagged<ErrorAmount>(
      "ErrorAmount", "type", json::body("fixed", field("value", &ErrorFixed::value)),
      json::body("percentage", field("value", &ErrorPercentage::value)),
      json::body("stdDev", field("value", &ErrorStdDev::value)), json::unit("stdErr"),
      json::body("custom", field("plus", &ErrorCustom::plus).optional().omit_if_default(),
                 field("minus", &ErrorCustom::minus).optional().omit_if_default())));
}

// "direction" is left out when it is "y"; "barType" is always written.
template <class = void>
constexpr auto json_declaration(json::For<ErrorBars>) {
  using json::field;
  return json::compiled_apart(json::record<ErrorBars>(
      "ErrorBars", field("direction", &ErrorBars::direction).defaulted(ErrorBarDirection::y).omit_if(ErrorBarDirection::y),
      field("barType", &ErrorBars::bar_type).defaulted(),
      field("amount", &ErrorBars::amount),
      field("noEndCap", &ErrorBars::no_end_cap).defaulted().omit_if_default(),
      field("line", &ErrorBars::line).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ErrorAmount);
DRAVO_JSON_EXTERN(dravo::ErrorBars);
