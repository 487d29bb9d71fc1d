/*
 * Exercises the gradient check, modifier lookup, placeholder colours, colour resolution and
 * picture-fill defaults with values on and just beyond their limits. The gradient cases are
 * gathered in one list and compared in a single loop; the other tests call their functions
 * directly.
 */
#include "model/fill/gradient_stops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coremodel/color/scheme.hpp"

namespace dravo {
namespace {

// Builds stops that pass the range check, so a case fails only for what it changes. All share
// position 0.5, which is accepted because neither order nor distinctness is checked. The angle
// keeps its default, which must be finite for the valid cases to pass.
BgGradient gradient_with(std::size_t stops) {
  BgGradient g;
  for (std::size_t i = 0; i < stops; ++i) g.stops.push_back(BgStop{0.5, Color{ColorAuto{}}, 0.0});
  return g;
}

TEST(CheckBgGradient, StopCountPositionsAndAngle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    BgGradient g;
    // nullopt means that the gradient is accepted.
    std::optional<std::string> want;
  };
  std::vector<Case> cases;
  cases.push_back({gradient_with(1), "a gradient needs 2\u201310 stops, not 1"});
  cases.push_back({gradient_with(0), "a gradient needs 2\u201310 stops, not 0"});
  cases.push_back({gradient_with(11), "a gradient needs 2\u201310 stops, not 11"});
  cases.push_back({gradient_with(2), std::nullopt});
  cases.push_back({gradient_with(10), std::nullopt});
  // Changes the second stop and leaves the first valid, so a check that looked only at the first
  // stop would fail these cases.
  auto with_stop = [](double pos, double transparency) {
    BgGradient g = gradient_with(2);
    g.stops[1].pos = pos;
    g.stops[1].transparency = transparency;
    return g;
  };
  cases.push_back({with_stop(1.0, 0.0), std::nullopt});
  cases.push_back({with_stop(0.0, 1.0), std::nullopt});
  cases.push_back({with_stop(1.0000001, 0.0), "gradient stop out of range"});
  cases.push_back({with_stop(0.5, -0.1), "gradient stop out of range"});
  // NaN compares false with both limits, so it is refused without a test of its own.
  cases.push_back({with_stop(nan, 0.0), "gradient stop out of range"});
  cases.push_back({with_stop(0.5, nan), "gradient stop out of range"});
  // Breaks all three rules at once to fix their order: the stop count is reported before the
  // position 7 and the NaN angle.
  BgGradient count_first = gradient_with(1);
  count_first.stops[0].pos = 7;
  count_first.angle_deg = nan;
  cases.push_back({count_first, "a gradient needs 2\u201310 stops, not 1"});
  // With the count valid, the bad stop is reported ahead of the angle.
  BgGradient stop_first = with_stop(2, 0);
  stop_first.angle_deg = nan;
  cases.push_back({stop_first, "gradient stop out of range"});
  for (double angle : {720.0, -45.0}) {
    BgGradient g = gradient_with(3);
    g.angle_deg = angle;
    cases.push_back({g, std::nullopt});
  }
  for (double angle : {inf, -inf, nan}) {
    BgGradient g = gradient_with(3);
    g.angle_deg = angle;
    cases.push_back({g, "gradient angle is not a number"});
  }
  // The streamed index tells which case failed, since the loop gives them all the same source
  // line.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(check_bg_gradient(cases[i].g), cases[i].want) << i;
}

TEST(ColorModFromElement, ExactNames) {
  EXPECT_EQ(color_mod_from_element("tint", 40000), ColorMod{ColorModTint{40000}});
  EXPECT_EQ(color_mod_from_element("shade", -3), ColorMod{ColorModShade{-3}});
  EXPECT_EQ(color_mod_from_element("satMod", 1), ColorMod{ColorModSatMod{1}});
  EXPECT_EQ(color_mod_from_element("satOff", 2), ColorMod{ColorModSatOff{2}});
  EXPECT_EQ(color_mod_from_element("lumMod", 75000), ColorMod{ColorModLumMod{75000}});
  EXPECT_EQ(color_mod_from_element("lumOff", 25000), ColorMod{ColorModLumOff{25000}});
  EXPECT_EQ(color_mod_from_element("hueMod", 5), ColorMod{ColorModHueMod{5}});
  EXPECT_EQ(color_mod_from_element("alpha", 50000), ColorMod{ColorModAlpha{50000}});
  // Near misses: a longer name, bare prefixes, a different case and the empty name must all find
  // nothing.
  for (std::string_view other : {"alphaOff", "lum", "Tint", "", "hue"}) {
    EXPECT_EQ(color_mod_from_element(other, 1), std::nullopt) << other;
  }
}

TEST(PlaceholderStyleColor, CopiesModifiers) {
  const std::vector<ColorMod> mods = {ColorModLumMod{75000}, ColorModAlpha{50000}};
  StyleColor c = placeholder_style_color(mods);
  EXPECT_TRUE(std::holds_alternative<ColorBasePlaceholder>(c.base));
  EXPECT_EQ(c.mods, mods);
}

TEST(ResolveWithScheme, AutoRgbAndTheme) {
  const Rgb fallback{1, 2, 3};
  // The resolver stores its own copies of the scheme and the fallback, so it does not depend on
  // the arguments staying alive.
  auto resolve = resolve_with_scheme(default_scheme_colors(), fallback);
  EXPECT_EQ(resolve(Color{ColorAuto{}}), fallback);
  EXPECT_EQ(resolve(Color{Rgb{0x12, 0x34, 0x56}}), (Rgb{0x12, 0x34, 0x56}));
  EXPECT_EQ(resolve(Color{ColorTheme{ThemeColorSlot::accent1, 0}}), (Rgb{0x44, 0x72, 0xC4}));
  // At the ends of the tint range the slot's colour no longer matters: 1 gives white and -1 gives
  // black.
  EXPECT_EQ(resolve(Color{ColorTheme{ThemeColorSlot::accent1, 1}}), (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(resolve(Color{ColorTheme{ThemeColorSlot::accent1, -1}}), (Rgb{0, 0, 0}));
}

TEST(PictureFillDefaults, ExactComparisons) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(is_zero_offsets({0, 0, 0, 0}));
  // Negative zero equals zero and so counts as the default, while 1e-12 below does not, as no
  // tolerance is applied.
  EXPECT_TRUE(is_zero_offsets({-0.0, 0, 0, 0}));
  EXPECT_FALSE(is_zero_offsets({0, 0, 0, 1e-12}));
  EXPECT_FALSE(is_zero_offsets({nan, 0, 0, 0}));
  EXPECT_TRUE(is_zero_tile_offset({0, 0}));
  EXPECT_FALSE(is_zero_tile_offset({0, 1}));
  EXPECT_TRUE(is_unit_tile_scale({1, 1}));
  EXPECT_FALSE(is_unit_tile_scale({1, 0.5}));
  EXPECT_FALSE(is_unit_tile_scale({nan, 1}));
}

}  // namespace
}  // namespace dravo
