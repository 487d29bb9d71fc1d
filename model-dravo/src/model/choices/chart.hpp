#pragma once
// Chart choices tagged by "type" among their own members. Layout as in
// choices/text.hpp.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/enums/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

// Where an axis crosses the other axis.
struct CrossesAutoZero {
  friend bool operator==(const CrossesAutoZero&, const CrossesAutoZero&) = default;
};
struct CrossesMin {
  friend bool operator==(const CrossesMin&, const CrossesMin&) = default;
};
struct CrossesMax {
  friend bool operator==(const CrossesMax&, const CrossesMax&) = default;
};
struct CrossesAt {
  double value = 0;
  friend bool operator==(const CrossesAt&, const CrossesAt&) = default;
};
struct Crosses : std::variant<CrossesAutoZero, CrossesMin, CrossesMax, CrossesAt> {
  using variant::variant;
};

// A source of chart text: literal, or a formula with its cached text.
struct TextSourceLiteral {
  std::string text;
  friend bool operator==(const TextSourceLiteral&, const TextSourceLiteral&) = default;
};
struct TextSourceRef {
  std::string formula;
  std::optional<std::string> cache;
  friend bool operator==(const TextSourceRef&, const TextSourceRef&) = default;
};
struct TextSource : std::variant<TextSourceLiteral, TextSourceRef> {
  using variant::variant;
};

// The curve of a trendline.
struct TrendLinear {
  friend bool operator==(const TrendLinear&, const TrendLinear&) = default;
};
struct TrendExponential {
  friend bool operator==(const TrendExponential&, const TrendExponential&) = default;
};
struct TrendLogarithmic {
  friend bool operator==(const TrendLogarithmic&, const TrendLogarithmic&) = default;
};
struct TrendPower {
  friend bool operator==(const TrendPower&, const TrendPower&) = default;
};
struct TrendPolynomial {
  std::uint8_t order = 0;
  friend bool operator==(const TrendPolynomial&, const TrendPolynomial&) = default;
};
struct TrendMovingAverage {
  std::uint32_t period = 0;
  friend bool operator==(const TrendMovingAverage&, const TrendMovingAverage&) = default;
};
struct TrendlineKind : std::variant<TrendLinear, TrendExponential, TrendLogarithmic, TrendPower,
                                    TrendPolynomial, TrendMovingAverage> {
  using variant::variant;
};

// The kind of a chart or of one series in it.
struct BarChart {
  BarDirection direction = BarDirection::column;
  BarGrouping grouping = BarGrouping::standard;
  friend bool operator==(const BarChart&, const BarChart&) = default;
};
struct LineChart {
  BarGrouping grouping = BarGrouping::standard;
  bool markers = false;
  friend bool operator==(const LineChart&, const LineChart&) = default;
};
struct AreaChart {
  BarGrouping grouping = BarGrouping::standard;
  friend bool operator==(const AreaChart&, const AreaChart&) = default;
};
struct PieChart {
  friend bool operator==(const PieChart&, const PieChart&) = default;
};
struct DoughnutChart {
  friend bool operator==(const DoughnutChart&, const DoughnutChart&) = default;
};
struct ScatterChart {
  ScatterStyle style = ScatterStyle::marker;
  friend bool operator==(const ScatterChart&, const ScatterChart&) = default;
};
struct ComboChart {
  friend bool operator==(const ComboChart&, const ComboChart&) = default;
};
// A chart kind this model does not represent: its element name and XML.
struct UnsupportedChart {
  std::string kind;
  std::string xml;
  friend bool operator==(const UnsupportedChart&, const UnsupportedChart&) = default;
};
struct ChartKind : std::variant<BarChart, LineChart, AreaChart, PieChart, DoughnutChart,
                                ScatterChart, ComboChart, UnsupportedChart> {
  using variant::variant;
};


// JSON forms: the tag "type" among the variant's own members.
template <class = void>
constexpr auto json_declaration(json::For<Crosses>) {
  using json::field;
  return json::compiled_apart(json::tagged<Crosses>("Crosses", "type", json::unit("autoZero"), json::unit("min"),
                               json::unit("max"),
                               json::body("at", field("value", &CrossesAt::value))));
}
template <class = void>
constexpr auto json_declaration(json::For<TextSource>) {
  using json::field;
  return json::compiled_apart(json::tagged<TextSource>(
      "TextSource", "type", json::body("literal", field("text", &TextSourceLiteral::text)),
      json::body("ref", field("formula", &TextSourceRef::formula),
                 field("cache", &TextSourceRef::cache).optional().omit_if_default())));
}
template <class = void>
constexpr auto json_declaration(json::For<TrendlineKind>) {
  using json::field;
  return json::compiled_apart(json::tagged<TrendlineKind>(
      "TrendlineKind", "type", json::unit("linear"), json::unit("exponential"),
      json::unit("logarithmic"), json::unit("power"),
      json::body("polynomial", field("order", &TrendPolynomial::order)),
      json::body("movingAverage", field("period", &TrendMovingAverage::period))));
}
template <class = void>
constexpr auto json_declaration(json::For<ChartKind>) {
  using json::field;
  return json::compiled_apart(json::tagged<ChartKind>(
      "ChartKind", "type",
      json::body("bar", field("direction", &BarChart::direction),
                 field("grouping", &BarChart::grouping)),
      json::body("line", field("grouping", &LineChart::grouping),
                 field("markers", &LineChart::markers)),
      json::body("area", field("grouping", &AreaChart::grouping)), json::unit("pie"),
      json::unit("doughnut"), json::body("scatter", field("style", &ScatterChart::style)),
      json::unit("combo"),
      json::body("unsupported", field("kind", &UnsupportedChart::kind),
                 field("xml", &UnsupportedChart::xml))));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Crosses);
DRAVO_JSON_EXTERN(dravo::TextSource);
DRAVO_JSON_EXTERN(dravo::TrendlineKind);
DRAVO_JSON_EXTERN(dravo::ChartKind);
