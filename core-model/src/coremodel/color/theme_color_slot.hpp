#pragma once
// The twelve colour slots of a theme, in the order of a colour scheme's
// colours (a scheme's colour for a slot is the entry at the slot's ordinal).
// Enumerators are the JSON names.

#include <array>
#include <cstdint>
#include <string_view>

namespace dravo {

enum class ThemeColorSlot : std::uint8_t {
  dark1,
  light1,
  dark2,
  light2,
  accent1,
  accent2,
  accent3,
  accent4,
  accent5,
  accent6,
  hyperlink,
  followedHyperlink
};

inline constexpr std::size_t kThemeColorSlotCount = 12;

inline constexpr std::array<std::string_view, kThemeColorSlotCount> kThemeColorSlotNames = {
    "dark1",   "light1",  "dark2",   "light2",   "accent1",   "accent2",
    "accent3", "accent4", "accent5", "accent6",  "hyperlink", "followedHyperlink"};

}  // namespace dravo
