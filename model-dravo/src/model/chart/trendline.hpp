#pragma once
// A trendline fitted through the points of one series: the kind of fit (with
// its order or period), an optional legend text, whether the equation and
// R squared are shown, and the stroke. The kinds are in choices/chart.hpp.

#include <optional>
#include <string>

#include "model/chart/formats.hpp"
#include "model/choices/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

struct Trendline {
  TrendlineKind kind;
  std::optional<std::string> name;  // an empty name is a name
  bool display_equation = false;
  bool display_r_squared = false;
  std::optional<LineFormat> line;

  friend bool operator==(const Trendline&, const Trendline&);
};

template <class = void>
constexpr auto json_declaration(json::For<Trendline>) {
  using json::field;
  return json::compiled_apart(json::record<Trendline>(
      "Trendline", field("kind", &Trendline::kind),
      field("name", &Trendline::name).optional().omit_if_default(),
      field("displayEquation", &Trendline::display_equation).defaulted().omit_if_default(),
      field("displayRSquared", &Trendline::display_r_squared).defaulted().omit_if_default(),
      field("line", &Trendline::line).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Trendline);
