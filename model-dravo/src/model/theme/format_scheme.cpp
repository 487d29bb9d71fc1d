/*
 * Builds the default format scheme from three small helpers for colours, gradients and lines. Its
 * fills and lines are based on the placeholder colour with modifiers, so they take their actual
 * colour from whatever later stands in for it. Nothing is shared between calls.
 */
#include "model/theme/format_scheme.hpp"

#include <initializer_list>
#include <utility>

namespace dravo {

namespace {

// The modifiers in the order given.
StyleColor ph(std::initializer_list<ColorMod> mods) { return placeholder_color(std::vector<ColorMod>(mods)); }

// A linear gradient at 90 degrees turning with the shape, stops at 0, 0.5, 1.
StyleFill gradient(StyleColor a, StyleColor b, StyleColor c) {
  Gradient g;
  g.stops = {GradientStop{0.0, std::move(a)}, GradientStop{0.5, std::move(b)}, GradientStop{1.0, std::move(c)}};
  g.angle_deg = 90;
  g.shape = GradientShape::linear;
  g.rotate_with_shape = true;
  return StyleFill{std::move(g)};
}

StyleLine solid_line(std::int64_t width) { return StyleLine{width, StyleFill{ph({})}, LineDash::solid}; }

}  // namespace

FormatScheme default_format_scheme() {
  using Tint = ColorModTint;
  using Shade = ColorModShade;
  using SatMod = ColorModSatMod;
  using LumMod = ColorModLumMod;

  FormatScheme s;
  s.name = "Office";
  s.fill_styles = {
      StyleFill{ph({})},
      gradient(ph({LumMod{110000}, SatMod{105000}, Tint{67000}}), ph({LumMod{105000}, SatMod{103000}, Tint{73000}}),
               ph({LumMod{105000}, SatMod{109000}, Tint{81000}})),
      gradient(ph({SatMod{103000}, LumMod{102000}, Tint{94000}}), ph({SatMod{110000}, LumMod{100000}, Shade{100000}}),
               ph({LumMod{99000}, SatMod{120000}, Shade{78000}})),
  };
  // Widths are in EMU, 12700 to the point: 0.5, 1 and 1.5 points.
  s.line_styles = {solid_line(6350), solid_line(12700), solid_line(19050)};

  // The shadow has a fixed black base instead of the placeholder, so it does not follow the
  // shape's colour. Its blur is 4.5 points, its distance 1.5, and an alpha of 63000 is 63 percent.
  StyleShadow shadow;
  shadow.blur = 57150;
  shadow.distance = 19050;
  shadow.direction_deg = 90;
  shadow.color = StyleColor{ColorBase{Rgb{0, 0, 0}}, {ColorMod{ColorModAlpha{63000}}}};
  // Only the third style has a shadow; the empty ones hold their places in the list.
  s.effect_styles = {EffectStyle{}, EffectStyle{}, EffectStyle{shadow}};

  s.bg_fill_styles = {
      StyleFill{ph({})},
      StyleFill{ph({Tint{95000}, SatMod{170000}})},
      gradient(ph({Tint{93000}, SatMod{150000}, Shade{98000}, LumMod{102000}}),
               ph({Tint{98000}, SatMod{130000}, Shade{90000}, LumMod{103000}}), ph({Shade{63000}, SatMod{120000}})),
  };
  return s;
}

}  // namespace dravo
