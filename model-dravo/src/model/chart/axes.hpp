#pragma once
// The axes of a chart: the category axis (in a scatter chart the horizontal
// value axis), the primary value axis and an optional secondary value axis.
// Every axis field has a default, so {} is a complete axis. Where the axis
// crosses the other one (Crosses) is in choices/chart.hpp.

#include <optional>
#include <string>

#include "model/chart/formats.hpp"
#include "model/chart/legend_title_layout.hpp"
#include "model/choices/chart.hpp"
#include "model/enums/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

struct Axis {
  std::optional<ChartTitle> title;
  std::optional<double> min;         // fixed bounds in data units; none: automatic
  std::optional<double> max;
  std::optional<double> major_unit;  // tick and gridline spacing; none: automatic
  std::optional<double> minor_unit;
  std::optional<std::string> number_format;  // none: linked to the source data
  std::optional<double> log_base;            // none: linear scale
  bool reverse = false;
  Crosses crosses;  // default: at zero of the other axis
  bool major_gridlines = false;
  bool minor_gridlines = false;
  TickLabelPosition tick_labels = TickLabelPosition::nextTo;
  bool deleted = false;  // hidden: line, tick labels and title are not drawn
  std::optional<TextFormat> text_format;  // of the tick labels
  std::optional<LineFormat> line;         // of the axis line
  friend bool operator==(const Axis&, const Axis&);
};

struct Axes {
  Axis cat;
  Axis val;
  std::optional<Axis> second_val;
  friend bool operator==(const Axes&, const Axes&);
};

// What a chart without axes of its own gets: default axes, with major
// gridlines across the value axis.
inline Axes default_chart_axes() {
  Axes a;
  a.val.major_gridlines = true;
  return a;
}

template <class = void>
constexpr auto json_declaration(json::For<Axis>) {
  using json::field;
  return json::compiled_apart(json::record<Axis>("Axis", field("title", &Axis::title).optional().omit_if_default(),
                            field("min", &Axis::min).optional().omit_if_default(),
                            field("max", &Axis::max).optional().omit_if_default(),
                            field("majorUnit", &Axis::major_unit).optional().omit_if_default(),
                            field("minorUnit", &Axis::minor_unit).optional().omit_if_default(),
                            field("numberFormat", &Axis::number_format).optional().omit_if_default(),
                            field("logBase", &Axis::log_base).optional().omit_if_default(),
                            field("reverse", &Axis::reverse).defaulted().omit_if_default(),
                            field("crosses", &Axis::crosses).defaulted().omit_when([](const Crosses& c) {
                              return c.index() == 0;
                            }),
                            field("majorGridlines", &Axis::major_gridlines).defaulted().omit_if_default(),
                            field("minorGridlines", &Axis::minor_gridlines).defaulted().omit_if_default(),
                            field("tickLabels", &Axis::tick_labels).defaulted().omit_if_default(),
                            field("delete", &Axis::deleted).defaulted().omit_if_default(),
                            field("textFormat", &Axis::text_format).optional().omit_if_default(),
                            field("line", &Axis::line).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<Axes>) {
  using json::field;
  return json::compiled_apart(json::record<Axes>("Axes", field("cat", &Axes::cat), field("val", &Axes::val),
                            field("secondVal", &Axes::second_val).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Axis);
DRAVO_JSON_EXTERN(dravo::Axes);
