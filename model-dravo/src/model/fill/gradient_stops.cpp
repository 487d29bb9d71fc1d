/*
 * Checks background gradients, turns modifier element names into model values and reduces model
 * colours to RGB. The check returns text for the first rule broken and nullopt for success, while
 * an unknown modifier name gives nullopt as a failure. No function here changes its arguments.
 */
#include "model/fill/gradient_stops.hpp"

#include <charconv>
#include <cmath>

#include "coremodel/color/scheme.hpp"

namespace dravo {
namespace {

bool is_fraction(double v) { return v >= 0.0 && v <= 1.0; }  // false for NaN

}  // namespace

std::optional<std::string> check_bg_gradient(const BgGradient& gradient) {
  const std::size_t n = gradient.stops.size();
  if (n < 2 || n > 10) {
    std::string out = "a gradient needs 2\u201310 stops, not ";
    // A 64-bit count has at most 20 digits, so the buffer suffices. to_chars writes no terminator,
    // so its end pointer bounds the append.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
    return out;
  }
  for (const BgStop& stop : gradient.stops) {
    if (!is_fraction(stop.pos) || !is_fraction(stop.transparency)) return "gradient stop out of range";
  }
  // Any finite angle passes, so 720 and -45 are accepted without wrapping.
  if (!std::isfinite(gradient.angle_deg)) return "gradient angle is not a number";
  return std::nullopt;
}

std::optional<ColorMod> color_mod_from_element(std::string_view name, std::int32_t value) {
  if (name == "tint") return ColorMod{ColorModTint{value}};
  if (name == "shade") return ColorMod{ColorModShade{value}};
  if (name == "satMod") return ColorMod{ColorModSatMod{value}};
  if (name == "satOff") return ColorMod{ColorModSatOff{value}};
  if (name == "lumMod") return ColorMod{ColorModLumMod{value}};
  if (name == "lumOff") return ColorMod{ColorModLumOff{value}};
  if (name == "hueMod") return ColorMod{ColorModHueMod{value}};
  if (name == "alpha") return ColorMod{ColorModAlpha{value}};
  return std::nullopt;
}

StyleColor placeholder_style_color(std::span<const ColorMod> mods) {
  return placeholder_color(std::vector<ColorMod>(mods.begin(), mods.end()));
}

Rgb resolve_color(const Color& color, const SchemeColors& scheme, Rgb fallback) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) return *rgb;
  if (const auto* theme = std::get_if<ColorTheme>(&color)) return resolve_theme_color(scheme, theme->slot, theme->tint);
  // ColorAuto holds no colour of its own and ends up here.
  return fallback;
}

}  // namespace dravo
