#pragma once
// Fills of chart areas (plot area, chart area, up/down bars): nothing, one
// colour, a gradient of colour stops or a picture. The simpler fill of a
// series, marker or data point (ChartFill: nothing or one colour) is in
// fill/chart_fill.hpp.
//
// In every holder the fill is optional: an absent fill leaves the choice to
// the holder's default, while "none" asks for no fill at all.

#include <vector>

#include "model/fill/chart_fill.hpp"
#include "model/fill/color.hpp"
#include "json/declare.hpp"
#include "coremodel/media/media_json.hpp"

namespace dravo {

// One colour stop of a gradient. Its messages call it "GradientStop".
struct ChartGradientStop {
  double pos = 0;  // fraction along the gradient: 0 at the start, 1 at the end (clamped where painted)
  Color color;
  friend bool operator==(const ChartGradientStop&, const ChartGradientStop&);
};

struct AreaFillNone {
  friend bool operator==(const AreaFillNone&, const AreaFillNone&) = default;
};

struct AreaFillSolid {
  Color color;
  friend bool operator==(const AreaFillSolid&, const AreaFillSolid&) = default;
};

// Stops in list order; a gradient without stops paints nothing.
struct AreaFillGradient {
  std::vector<ChartGradientStop> stops;
  double angle = 0;     // degrees clockwise: 0 runs left to right, 90 top to bottom
  bool radial = false;  // circles from the centre outwards instead of along the angle
  friend bool operator==(const AreaFillGradient&, const AreaFillGradient&) = default;
};

struct AreaFillPicture {
  Media media;
  bool tile = false;  // repeated as tiles instead of stretched over the area
  friend bool operator==(const AreaFillPicture&, const AreaFillPicture&) = default;
};

struct AreaFill : std::variant<AreaFillNone, AreaFillSolid, AreaFillGradient, AreaFillPicture> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<ChartGradientStop>) {
  using json::field;
  return json::compiled_apart(json::record<ChartGradientStop>("GradientStop", field("pos", &ChartGradientStop::pos),
                                          field("color", &ChartGradientStop::color)));
}
// Named apart from the theme's gradient stop in TypeScript.
constexpr std::string_view ts_name(json::For<ChartGradientStop>) { return "ChartGradientStop"; }

template <class = void>
constexpr auto json_declaration(json::For<AreaFill>) {
  using json::field;
  return json::compiled_apart(json::tagged<AreaFill>(
      "AreaFill", "type", json::unit("none"), json::body("solid", field("color", &AreaFillSolid::color)),
      json::body("gradient", field("stops", &AreaFillGradient::stops),
                 field("angle", &AreaFillGradient::angle).defaulted(),
                 field("radial", &AreaFillGradient::radial).defaulted().omit_if_default()),
      json::body("picture", field("media", &AreaFillPicture::media),
                 field("tile", &AreaFillPicture::tile).defaulted().omit_if_default())));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ChartGradientStop);
DRAVO_JSON_EXTERN(dravo::AreaFill);
