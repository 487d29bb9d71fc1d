#pragma once
// Colour schemes as twelve RGB values in theme colour slot order: the
// DrawingML scheme-colour tokens, the default scheme "Office", and the
// resolution of a theme colour (a slot and a tint) against a scheme.

#include <array>
#include <cstdint>
#include <string_view>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/theme_color_slot.hpp"

namespace dravo {

using SchemeRgbs = std::array<Rgb, kThemeColorSlotCount>;

// The slot index (0 to 11) of a scheme-colour token such as "accent1",
// "tx1" or "folHlink"; 255 for any other token ("phClr" among them). The
// text and background aliases map to dark 1 / light 1 and dark 2 / light 2
// without consulting a colour map.
inline constexpr std::uint8_t kUnknownThemeSlot = 255;
std::uint8_t theme_color_slot_from_name(std::string_view token);

inline constexpr std::string_view kDefaultColorSchemeName = "Office";
// The twelve colours of the "Office" scheme.
const SchemeRgbs& default_scheme_colors();

// The scheme's colour in `slot`, tinted with apply_color_tint.
Rgb resolve_theme_color(const SchemeRgbs& scheme, ThemeColorSlot slot, double tint);

}  // namespace dravo
