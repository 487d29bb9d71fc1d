#pragma once
// Choices of theme-relative colours: the starting colour and the modifiers
// applied to it. Layout as in choices/text.hpp.

#include <cstdint>
#include <variant>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/theme_color_slot.hpp"
#include "model/enums/shape.hpp"
#include "json/declare.hpp"
#include "model/values/rgb_json.hpp"

namespace dravo {

// The starting colour: the placeholder's colour, a scheme slot, or an RGB
// value.
struct ColorBasePlaceholder {
  friend bool operator==(const ColorBasePlaceholder&, const ColorBasePlaceholder&) = default;
};
struct ColorBase : std::variant<ColorBasePlaceholder, ThemeColorSlot, Rgb> {
  using variant::variant;
};

// One colour modifier; each carries a signed amount in DrawingML units
// (thousandths of a percent, or 60000ths of a degree for the hue).
template <int Kind>
struct ColorModAmount {
  std::int32_t value = 0;
  friend bool operator==(const ColorModAmount&, const ColorModAmount&) = default;
};
using ColorModTint = ColorModAmount<0>;
using ColorModShade = ColorModAmount<1>;
using ColorModSatMod = ColorModAmount<2>;
using ColorModSatOff = ColorModAmount<3>;
using ColorModLumMod = ColorModAmount<4>;
using ColorModLumOff = ColorModAmount<5>;
using ColorModHueMod = ColorModAmount<6>;
using ColorModAlpha = ColorModAmount<7>;

struct ColorMod : std::variant<ColorModTint, ColorModShade, ColorModSatMod, ColorModSatOff,
                               ColorModLumMod, ColorModLumOff, ColorModHueMod, ColorModAlpha> {
  using variant::variant;
};


// JSON forms: {"kind": name, "value": data}.
template <class = void>
constexpr auto json_declaration(json::For<ColorBase>) {
  return json::compiled_apart(json::kind_value<ColorBase>("ColorBase", json::unit("placeholder"),
                                     json::value("scheme"), json::value("rgb")));
}
template <class = void>
constexpr auto json_declaration(json::For<ColorMod>) {
  return json::compiled_apart(json::kind_value<ColorMod>(
      "ColorMod", json::value("tint", &ColorModTint::value),
      json::value("shade", &ColorModShade::value), json::value("satMod", &ColorModSatMod::value),
      json::value("satOff", &ColorModSatOff::value), json::value("lumMod", &ColorModLumMod::value),
      json::value("lumOff", &ColorModLumOff::value), json::value("hueMod", &ColorModHueMod::value),
      json::value("alpha", &ColorModAlpha::value)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ColorBase);
DRAVO_JSON_EXTERN(dravo::ColorMod);
