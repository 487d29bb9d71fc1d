#pragma once
// The fills of a theme's format scheme: nothing, a solid style colour, or a
// gradient of style colours. Values pass through unchanged: stop positions
// outside 0..1, unsorted stops and any angle are kept as read.

#include <vector>

#include "model/enums/shape.hpp"
#include "json/declare.hpp"
#include "model/theme/style_color.hpp"

namespace dravo {

struct GradientStop {
  double pos = 0;  // fraction along the gradient, 0 at the start, 1 at the end
  StyleColor color;

  friend bool operator==(const GradientStop&, const GradientStop&);
};

struct Gradient {
  std::vector<GradientStop> stops;
  double angle_deg = 0;  // direction of a linear gradient
  GradientShape shape = GradientShape::linear;
  bool rotate_with_shape = false;

  friend bool operator==(const Gradient&, const Gradient&);
};

struct StyleFillNone {
  friend bool operator==(const StyleFillNone&, const StyleFillNone&) = default;
};

struct StyleFill : std::variant<StyleFillNone, StyleColor, Gradient> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<GradientStop>) {
  using json::field;
  return json::compiled_apart(json::record<GradientStop>("GradientStop", field("pos", &GradientStop::pos),
                                     field("color", &GradientStop::color)));
}

template <class = void>
constexpr auto json_declaration(json::For<Gradient>) {
  using json::field;
  return json::compiled_apart(json::record<Gradient>("Gradient", field("stops", &Gradient::stops),
                                field("angleDeg", &Gradient::angle_deg).defaulted(),
                                field("shape", &Gradient::shape).defaulted(),
                                field("rotateWithShape", &Gradient::rotate_with_shape).defaulted()));
}

template <class = void>
constexpr auto json_declaration(json::For<StyleFill>) {
  return json::compiled_apart(json::kind_value<StyleFill>("StyleFill", json::unit("none"), json::value("solid"),
                                     json::value("gradient")));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::GradientStop);
DRAVO_JSON_EXTERN(dravo::Gradient);
DRAVO_JSON_EXTERN(dravo::StyleFill);
