#pragma once
// The settings of a picture shape beside its media reference: crop,
// brightness and contrast, recolouring, transparency, an optional clip
// outline with its adjust values, and an optional outer shadow. Numbers are
// stored as read; no range is checked.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/choices/picture.hpp"
#include "model/fill/color.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "json/declare.hpp"

namespace dravo {

// The part cut away at each edge, as a fraction of the picture's own width
// (left, right) or height (top, bottom). The visible part starts at
// left × width, top × height and spans 1 - left - right of the width and
// 1 - top - bottom of the height.
struct Crop {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  // -0.0 counts as 0; a NaN edge never does.
  bool is_none() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  friend bool operator==(const Crop&, const Crop&);
};

// An outer shadow behind the picture, offset by distance × (cos, sin) of
// the direction, y growing downwards.
struct Shadow {
  Color color;
  double alpha = 1;         // opacity of the colour; 1 = opaque
  std::int64_t blur = 0;    // radius, EMU
  std::int64_t distance = 0;  // EMU
  double direction_deg = 0;   // clockwise from +x (0 right, 90 down)

  friend bool operator==(const Shadow&, const Shadow&);
};

struct PictureProps {
  Crop crop;
  double brightness = 0;  // fraction; 0 unchanged, 1 = +100 %
  double contrast = 0;    // fraction; 0 unchanged, 1 = +100 %
  Recolor recolor;        // none: the picture's own colours
  double transparency = 0;  // 0 opaque, 1 fully transparent
  std::optional<Preset> geometry;  // the outline the picture is clipped to
  std::map<std::string, std::int64_t> adjust;  // adjust values of `geometry`, by name
  std::optional<Shadow> shadow;

  friend bool operator==(const PictureProps&, const PictureProps&);
};

inline bool crop_is_none(const Crop& c) { return c.is_none(); }
inline bool recolor_is_none(const Recolor& r) { return std::holds_alternative<RecolorNone>(r); }

template <class = void>
constexpr auto json_declaration(json::For<Crop>) {
  using json::field;
  return json::compiled_apart(json::record<Crop>("Crop", field("left", &Crop::left).defaulted(), field("top", &Crop::top).defaulted(),
                            field("right", &Crop::right).defaulted(),
                            field("bottom", &Crop::bottom).defaulted()));
}

template <class = void>
constexpr auto json_declaration(json::For<Shadow>) {
  using json::field;
  return json::compiled_apart(json::record<Shadow>("Shadow", field("color", &Shadow::color), field("alpha", &Shadow::alpha),
                              field("blur", &Shadow::blur), field("distance", &Shadow::distance),
                              field("directionDeg", &Shadow::direction_deg)));
}

template <class = void>
constexpr auto json_declaration(json::For<PictureProps>) {
  using json::field;
  return json::compiled_apart(json::record<PictureProps>(
      "PictureProps", field("crop", &PictureProps::crop).defaulted().omit_when(&crop_is_none),
      field("brightness", &PictureProps::brightness).defaulted().omit_if_default(),
      field("contrast", &PictureProps::contrast).defaulted().omit_if_default(),
      field("recolor", &PictureProps::recolor).defaulted().omit_when(&recolor_is_none),
      field("transparency", &PictureProps::transparency).defaulted().omit_if_default(),
      field("geometry", &PictureProps::geometry).optional().omit_if_default(),
      field("adjust", &PictureProps::adjust).defaulted().omit_if_default(),
      field("shadow", &PictureProps::shadow).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Crop);
DRAVO_JSON_EXTERN(dravo::Shadow);
DRAVO_JSON_EXTERN(dravo::PictureProps);
