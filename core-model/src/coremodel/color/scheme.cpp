/*
 * Maps scheme-colour tokens to slot indexes and slots to tinted RGB values. Tokens are found by a
 * linear scan of a fixed table; a slot indexes the twelve-entry scheme array, and the colour found
 * there goes through apply_color_tint.
 */
#include "coremodel/color/scheme.hpp"

#include "coremodel/color/tint.hpp"

namespace dravo {
namespace {

struct Token {
  std::string_view name;
  std::uint8_t slot;
};

// The numbers must match both the row order of kOffice and the ThemeColorSlot ordinals.
constexpr Token kTokens[] = {
    {"dk1", 0},     {"tx1", 0},     {"lt1", 1},     {"bg1", 1},     {"dk2", 2},
    {"tx2", 2},     {"lt2", 3},     {"bg2", 3},     {"accent1", 4}, {"accent2", 5},
    {"accent3", 6}, {"accent4", 7}, {"accent5", 8}, {"accent6", 9}, {"hlink", 10},
    {"folHlink", 11},
};

constexpr SchemeRgbs kOffice = {{
    {0x00, 0x00, 0x00},  // dark 1
    {0xFF, 0xFF, 0xFF},  // light 1
    {0x44, 0x54, 0x6A},  // dark 2
    {0xE7, 0xE6, 0xE6},  // light 2
    {0x44, 0x72, 0xC4},  // accent 1
    {0xED, 0x7D, 0x31},  // accent 2
    {0xA5, 0xA5, 0xA5},  // accent 3
    {0xFF, 0xC0, 0x00},  // accent 4
    {0x5B, 0x9B, 0xD5},  // accent 5
    {0x70, 0xAD, 0x47},  // accent 6
    {0x05, 0x63, 0xC1},  // hyperlink
    {0x95, 0x4F, 0x72},  // followed hyperlink
}};

}  // namespace

std::uint8_t theme_color_slot_from_name(std::string_view token) {
  // The match is exact and case-sensitive, so "Accent1" gives 255.
  for (const Token& t : kTokens)
    if (t.name == token) return t.slot;
  return kUnknownThemeSlot;
}

const SchemeRgbs& default_scheme_colors() { return kOffice; }

Rgb resolve_theme_color(const SchemeRgbs& scheme, ThemeColorSlot slot, double tint) {
  // The index is unchecked, so kUnknownThemeSlot must be filtered out before a cast to
  // ThemeColorSlot.
  return apply_color_tint(scheme[static_cast<std::size_t>(slot)], tint);
}

}  // namespace dravo
