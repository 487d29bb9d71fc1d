#pragma once
// The model colour: automatic (the caller's fallback where it is drawn), a
// literal RGB value, or a theme colour slot with a tint. The tint is stored
// as read; it is clamped to -1..1 only where the colour is resolved.

#include <variant>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/theme_color_slot.hpp"
#include "model/enums/shape.hpp"
#include "json/declare.hpp"
#include "model/values/rgb_json.hpp"

namespace dravo {

struct ColorAuto {
  friend bool operator==(const ColorAuto&, const ColorAuto&) = default;
};

struct ColorTheme {
  ThemeColorSlot slot = ThemeColorSlot::dark1;
  double tint = 0;  // -1 darkens to black, 1 lightens to white, 0 keeps the slot's colour

  // A tint that is not a number equals nothing.
  friend bool operator==(const ColorTheme&, const ColorTheme&) = default;
};

struct Color : std::variant<ColorAuto, Rgb, ColorTheme> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<Color>) {
  using json::field;
  return json::compiled_apart(json::kind_value<Color>("Color", json::unit("auto"), json::value("rgb"),
                                 json::body("theme", field("slot", &ColorTheme::slot),
                                            field("tint", &ColorTheme::tint))));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Color);
