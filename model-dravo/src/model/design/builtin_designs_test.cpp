/*
 * Checks the built-in designs from the outside: list order, lookup by id, backgrounds, fonts,
 * palette parsing and the numbers of the format scheme. Expected values are written out again here
 * instead of being read from the design table, so a changed table entry that is covered shows up
 * as a failure. Small helpers unwrap the variants, and two tests compare serialised JSON, which
 * ties them to the key order and to which fields the codec leaves out.
 */
#include "model/design/builtin_designs.hpp"

#include <gtest/gtest.h>

#include "model/design/default_theme.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

// Dereferences the parse result without a check, so pass it only texts that are known to parse.
Rgb hex(std::string_view t) { return *parse_hex_color(t); }

// The generic lambda compiles only while each alternative of ColorMod has a member called value,
// all of one type. It drops which alternative is held, so tests that care check that separately.
std::int32_t mod_value(const ColorMod& m) {
  return std::visit([](const auto& v) { return v.value; }, m);
}

// std::get throws when the fill is not a gradient and at() throws past the last stop, so a wrong
// shape fails the test instead of reading bad memory. The reference points into f.
const StyleColor& stop(const StyleFill& f, std::size_t i) { return std::get<Gradient>(f).stops.at(i).color; }

TEST(BuiltinDesigns, ListOrderAndOffice) {
  auto list = builtin_design_list();
  ASSERT_EQ(list.size(), 8u);
  const char* ids[] = {"office", "harbor", "meadow", "ember", "basalt", "orchard", "lagoon", "sandstone"};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(list[i].id, ids[i]);
    // Compares an optional with a plain design, so a lookup that finds nothing counts as unequal.
    EXPECT_EQ(builtin_design(ids[i]), list[i]);
  }
  EXPECT_EQ(list[0].theme, default_theme_with_fonts());
  EXPECT_EQ(json::to_json(list[0].background),
            R"({"kind":"style","value":{"index":1001,"color":{"kind":"theme","value":{"slot":"light1","tint":0.0}}}})");
}

TEST(BuiltinDesigns, IdsAreExactLowerCase) {
  EXPECT_FALSE(builtin_design("Ember"));
  // A trailing space is not trimmed, so the id does not match.
  EXPECT_FALSE(builtin_design("ember "));
  EXPECT_FALSE(builtin_design(""));
  auto ember = builtin_design("ember");
  ASSERT_TRUE(ember);
  EXPECT_EQ(ember->theme.name, "Ember");
  EXPECT_EQ(ember->theme.colors.name, "Ember");
  EXPECT_EQ(ember->theme.fonts.name, "Ember");
  EXPECT_EQ(ember->theme.format.name, "Ember");
  const auto& c = ember->theme.colors.colors;
  // Ember uses one colour for accent1 and hyperlink, at palette positions 4 and 10. Checking both
  // ends of the accents, and then followedHyperlink, catches a palette that has slipped by a slot.
  EXPECT_EQ(scheme_color(c, ThemeColorSlot::hyperlink), hex("C2462B"));
  EXPECT_EQ(scheme_color(c, ThemeColorSlot::accent1), hex("C2462B"));
  EXPECT_EQ(scheme_color(c, ThemeColorSlot::followedHyperlink), hex("8E5A9A"));
  EXPECT_EQ(ember->theme.fonts.major_latin, "Franklin Gothic Medium");
  EXPECT_EQ(ember->theme.fonts.minor_latin, "Franklin Gothic Book");
  EXPECT_TRUE(ember->theme.fonts.major_east_asian.empty());
}

TEST(BuiltinDesigns, BackgroundsAndFonts) {
  struct Case {
    std::string_view id;
    std::uint32_t index;
    ThemeColorSlot slot;
  };
  const Case cases[] = {{"harbor", 1001, ThemeColorSlot::light1}, {"meadow", 1002, ThemeColorSlot::light2},
                        {"ember", 1003, ThemeColorSlot::light2},  {"basalt", 1001, ThemeColorSlot::light1},
                        {"orchard", 1002, ThemeColorSlot::light2}, {"lagoon", 1003, ThemeColorSlot::light1},
                        {"sandstone", 1003, ThemeColorSlot::light2}};
  for (const auto& c : cases) {
    auto d = builtin_design(c.id);
    ASSERT_TRUE(d);
    // std::get throws if the background holds another alternative, so this line also checks the
    // kind.
    const auto& bg = std::get<BackgroundStyle>(d->background);
    EXPECT_EQ(bg.index, c.index) << c.id;
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(bg.color, (Color{std::in_place_index<2>, ColorTheme{c.slot, 0}})) << c.id;
    EXPECT_EQ(scheme_color(d->theme.colors.colors, ThemeColorSlot::light1), hex("FFFFFF")) << c.id;
  }
  auto basalt = builtin_design("basalt");
  EXPECT_EQ(basalt->theme.fonts.major_latin, "Century Gothic");
  EXPECT_EQ(basalt->theme.fonts.major_latin, basalt->theme.fonts.minor_latin);
}

TEST(BuiltinDesigns, LagoonFormatNumbers) {
  auto lagoon = builtin_design("lagoon");
  ASSERT_TRUE(lagoon);
  const FormatScheme& f = lagoon->theme.format;
  ASSERT_EQ(f.fill_styles.size(), 3u);
  // Second fill: tint 40000 → tint 40000 + 60000 / 2.
  EXPECT_EQ(mod_value(stop(f.fill_styles[1], 0).mods[0]), 40000);
  // mod_value would give the same number for a shade, so the alternative is checked on its own.
  EXPECT_TRUE(std::holds_alternative<ColorModTint>(stop(f.fill_styles[1], 1).mods[0]));
  EXPECT_EQ(mod_value(stop(f.fill_styles[1], 1).mods[0]), 70000);
  // Third background fill: tint 40000 + 60000 / 3 → shade 78000 + 22000 / 2.
  EXPECT_EQ(mod_value(stop(f.bg_fill_styles[2], 0).mods[0]), 60000);
  EXPECT_TRUE(std::holds_alternative<ColorModShade>(stop(f.bg_fill_styles[2], 1).mods[0]));
  EXPECT_EQ(mod_value(stop(f.bg_fill_styles[2], 1).mods[0]), 89000);
  ASSERT_EQ(f.line_styles.size(), 3u);
  EXPECT_EQ(f.line_styles[2].width, 22225);
  // An assertion, because the next line reads through the optional.
  ASSERT_TRUE(f.effect_styles[2].shadow);
  EXPECT_EQ(mod_value(f.effect_styles[2].shadow->color.mods[0]), 30000);
  EXPECT_FALSE(f.effect_styles[0].shadow);
}

TEST(BuiltinDesigns, FormatTemplateInFull) {
  // The odd 65001 exposes the rounding: 34999 / 2 floors to 17499, giving a shade of 82500.
  // Likewise 55000 / 3 floors to 18333, giving a tint of 63333, while 55000 / 2 is exact and gives
  // 72500.
  FormatScheme f = design_format_scheme("N", 45000, 65001, {1, 2, 3}, 7);
  EXPECT_EQ(json::to_json(f),
            R"({"name":"N","fillStyles":[)"
            R"({"kind":"solid","value":{"base":{"kind":"placeholder"}}},)"
            R"({"kind":"gradient","value":{"stops":[{"pos":0.0,"color":{"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":45000},{"kind":"satMod","value":105000}]}},{"pos":1.0,"color":{"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":72500},{"kind":"satMod","value":100000}]}}],"angleDeg":90.0,"shape":"linear","rotateWithShape":true}},)"
            R"({"kind":"gradient","value":{"stops":[{"pos":0.0,"color":{"base":{"kind":"placeholder"},"mods":[{"kind":"shade","value":100000},{"kind":"satMod","value":110000}]}},{"pos":1.0,"color":{"base":{"kind":"placeholder"},"mods":[{"kind":"shade","value":65001},{"kind":"satMod","value":115000}]}}],"angleDeg":90.0,"shape":"linear","rotateWithShape":true}}],)"
            R"("lineStyles":[{"width":1,"fill":{"kind":"solid","value":{"base":{"kind":"placeholder"}}},"dash":"solid"},{"width":2,"fill":{"kind":"solid","value":{"base":{"kind":"placeholder"}}},"dash":"solid"},{"width":3,"fill":{"kind":"solid","value":{"base":{"kind":"placeholder"}}},"dash":"solid"}],)"
            R"("effectStyles":[{},{},{"shadow":{"blur":50800,"distance":25400,"directionDeg":90.0,"color":{"base":{"kind":"rgb","value":"000000"},"mods":[{"kind":"alpha","value":7}]}}}],)"
            R"("bgFillStyles":[{"kind":"solid","value":{"base":{"kind":"placeholder"}}},)"
            R"({"kind":"solid","value":{"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":45000},{"kind":"satMod","value":120000}]}},)"
            R"({"kind":"gradient","value":{"stops":[{"pos":0.0,"color":{"base":{"kind":"placeholder"},"mods":[{"kind":"tint","value":63333}]}},{"pos":1.0,"color":{"base":{"kind":"placeholder"},"mods":[{"kind":"shade","value":82500},{"kind":"satMod","value":110000}]}}],"angleDeg":90.0,"shape":"linear","rotateWithShape":true}}]})");
}

TEST(BuiltinDesigns, PaletteParsing) {
  // The first and last entries differ from their neighbours, so a shifted index would be noticed
  // at either end. "zz" must come out black without disturbing the entries after it, and "abcdef"
  // must equal its upper-case form.
  std::array<std::string_view, 12> p = {"000001", "FFFFFF", "zz", "", "#123456", "abcdef",
                                        "000000", "000000", "000000", "000000", "000000", "0A0B0C"};
  SchemeColors c = parse_design_palette(p);
  EXPECT_EQ(c[0], hex("000001"));
  EXPECT_EQ(c[2], hex("000000"));
  EXPECT_EQ(c[3], hex("000000"));
  EXPECT_EQ(c[5], hex("ABCDEF"));
  EXPECT_EQ(c[11], hex("0A0B0C"));
}

}  // namespace
}  // namespace dravo
