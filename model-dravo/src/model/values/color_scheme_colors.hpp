#pragma once
// The twelve colours of a colour scheme, one per theme colour slot in slot
// order. In JSON an array of exactly 12 RGB strings.

#include <array>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/theme_color_slot.hpp"
#include "model/values/rgb_json.hpp"

namespace dravo {

using SchemeColors = std::array<Rgb, kThemeColorSlotCount>;

inline const Rgb& scheme_color(const SchemeColors& colors, ThemeColorSlot slot) {
  return colors[static_cast<std::size_t>(slot)];
}

}  // namespace dravo
