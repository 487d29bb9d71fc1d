/*
 * Checks tinting against fixed hex results, then the token lookup, the default scheme and the
 * resolution of a slot with a tint. Colours are compared as hex text or as Rgb values, so the
 * expected channels are exact after rounding.
 */
#include "coremodel/color/tint.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "coremodel/color/scheme.hpp"

namespace dravo {
namespace {

// Dereferences the parse result without a check, so the text must be a colour that parse_hex_color
// accepts.
Rgb hex(std::string_view text) { return *parse_hex_color(text); }

TEST(ColorTint, ReferenceExamples) {
  struct Case {
    std::string_view color;
    double tint;
    std::string_view want;
  };
  // Several rows land on a rounding half: 000000 at 0.5 gives 127.5, which rounds up to 128, or 80
  // in hex, and 808080 at 0.5 gives 191.5, hence C0.
  const std::vector<Case> cases = {
      {"4472C4", 0, "4472C4"},     {"4472C4", -1, "000000"},   {"4472C4", 1, "FFFFFF"},
      {"4472C4", -0.25, "2F5597"}, {"4472C4", 0.4, "8FAADC"},  {"4472C4", 0.6, "B4C7E7"},
      {"808080", 0.5, "C0C0C0"},
      // Tints beyond -1..1 are clamped.
      {"4472C4", -7, "000000"},    {"4472C4", 3.5, "FFFFFF"},
      // Greys keep their channels equal; pure hues keep their hue.
      {"000000", 0.5, "808080"},   {"FFFFFF", -0.5, "808080"},
      {"FF0000", 0, "FF0000"},     {"FF0000", -0.5, "800000"}, {"00FF00", -0.5, "008000"},
      {"0000FF", -0.5, "000080"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format_hex_color(apply_color_tint(hex(c.color), c.tint)), c.want)
        << c.color << " tint " << c.tint;
}

TEST(ColorTint, NanLeavesTheColour) {
  const Rgb c = hex("4472C4");
  EXPECT_EQ(apply_color_tint(c, std::numeric_limits<double>::quiet_NaN()), c);
  // Negative zero compares equal to 0.0 and takes the early return, while negative infinity is
  // clamped to -1 and gives black.
  EXPECT_EQ(apply_color_tint(c, -0.0), c);
  EXPECT_EQ(apply_color_tint(c, -std::numeric_limits<double>::infinity()), hex("000000"));
}

TEST(ColorScheme, SlotTokens) {
  struct Case {
    std::string_view token;
    int slot;
  };
  // The 255 rows pin down exact matching: a change of case, a missing digit or a digit out of
  // range is no token.
  const std::vector<Case> cases = {
      {"dk1", 0},      {"tx1", 0},      {"lt1", 1},      {"bg1", 1},      {"dk2", 2},
      {"tx2", 2},      {"lt2", 3},      {"bg2", 3},      {"accent1", 4},  {"accent6", 9},
      {"hlink", 10},   {"folHlink", 11}, {"Accent1", 255}, {"phClr", 255}, {"", 255},
      {"accent7", 255}, {"accent", 255}, {"folhlink", 255},
  };
  for (const auto& c : cases) EXPECT_EQ(theme_color_slot_from_name(c.token), c.slot) << c.token;
}

TEST(ColorScheme, DefaultSchemeAndResolution) {
  const SchemeRgbs& office = default_scheme_colors();
  std::string all;
  // Joining the colours in slot order lets one comparison check values, order and count; each
  // colour leaves a trailing space.
  for (Rgb c : office) all += format_hex_color(c) + " ";
  EXPECT_EQ(all,
            "000000 FFFFFF 44546A E7E6E6 4472C4 ED7D31 A5A5A5 FFC000 5B9BD5 70AD47 0563C1 954F72 ");
  EXPECT_EQ(kDefaultColorSchemeName, "Office");
  EXPECT_EQ(resolve_theme_color(office, ThemeColorSlot::accent1, 0), hex("4472C4"));
  EXPECT_EQ(resolve_theme_color(office, ThemeColorSlot::accent1, 0.4), hex("8FAADC"));
  EXPECT_EQ(resolve_theme_color(office, ThemeColorSlot::followedHyperlink, -1), hex("000000"));
}

}  // namespace
}  // namespace dravo
