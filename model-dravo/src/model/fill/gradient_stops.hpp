#pragma once
// Small rules around fills and theme colours: the check of a slide
// background gradient before an edit installs it, the DrawingML colour
// modifiers the model keeps, theme-relative colours built from modifiers,
// resolving model colours against a scheme, and the default tests of a
// picture fill's placement.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/background/background_fill.hpp"
#include "model/choices/style_color.hpp"
#include "coremodel/color/rgb.hpp"
#include "model/fill/color.hpp"
#include "model/theme/style_color.hpp"
#include "model/values/color_scheme_colors.hpp"

namespace dravo {

// None, or why the gradient cannot be a slide background: 2 to 10 stops,
// every stop's position and transparency within 0..1, a finite angle.
std::optional<std::string> check_bg_gradient(const BgGradient& gradient);

// The modifier named by a DrawingML colour-modifier element ("tint",
// "lumMod", ...; exact names), carrying its value unchanged; none for any
// other element.
std::optional<ColorMod> color_mod_from_element(std::string_view local_name, std::int32_t value);

// A style colour of the placeholder colour with a copy of the modifiers.
StyleColor placeholder_style_color(std::span<const ColorMod> mods);

// The RGB value of a model colour: automatic takes the fallback, a theme
// colour its scheme slot with the tint applied.
Rgb resolve_color(const Color& color, const SchemeColors& scheme, Rgb fallback);

// A resolver bound to one scheme and fallback, for turning lists of colours
// into RGB values.
class ResolveWithScheme {
 public:
  ResolveWithScheme(const SchemeColors& scheme, Rgb fallback) : scheme_(scheme), fallback_(fallback) {}
  Rgb operator()(const Color& color) const { return resolve_color(color, scheme_, fallback_); }

 private:
  SchemeColors scheme_;
  Rgb fallback_;
};
inline ResolveWithScheme resolve_with_scheme(const SchemeColors& scheme, Rgb fallback) {
  return ResolveWithScheme(scheme, fallback);
}

// The defaults a picture fill's JSON form leaves out; exact comparisons, so
// a NaN never counts as a default.
inline bool is_zero_offsets(const FillOffsets& o) { return is_default_fill_offsets(o); }
inline bool is_zero_tile_offset(const DoublePair& p) { return is_default_tile_offset(p); }
inline bool is_unit_tile_scale(const DoublePair& p) { return is_default_tile_scale(p); }

}  // namespace dravo
