/*
 * Checks the colour reader and writer on small XML snippets, several tests running a table of
 * cases and comparing both the colour and the warnings left in a sink. Simple reads go through the
 * read helper, which builds a new context for each call, while the tests of scopes, opacity and
 * colour choice build their own. Written colours are compared as exact text, and a round-trip test
 * joins both directions. The table loops that check warnings use a fresh sink per case, so one
 * case cannot affect the next.
 */
#include "pptx/drawing/color.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "coremodel/color/tint.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using testing::written;
using V = std::vector<std::string>;

// An omitted map means the default one. The sink is the caller's, so warnings stay readable after
// the temporary context is gone.
std::optional<Color> read(std::string_view xml, WarningSink& sink, ColorMap map = {}) {
  DrawingReadContext ctx{sink, map};
  return read_color(parse_xml(xml), ctx);
}

Color theme(ThemeColorSlot s, double tint) { return Color{ColorTheme{s, tint}}; }
Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Color{Rgb{r, g, b}}; }

// Hex may carry a leading # or, as in FF4472C4, an extra first pair that is dropped; five digits
// give none. In scrgbClr, 50000 goes through the sRGB curve to 0xBC, -5 and 200000 are clamped to
// 0 and 0xFF, and the absent b is 0. The lumOff of 12345.6 rounds to 12346, hence 0.12346, and a
// lumOff without val counts as 1.
TEST(ReadColor, LiteralAndSchemeColoursWithTheirModifiersFolded) {
  struct Case {
    const char* xml;
    std::optional<Color> want;
  } cases[] = {
      {R"(<a:srgbClr val="4472C4"/>)", rgb(0x44, 0x72, 0xC4)},
      {R"(<a:srgbClr val="#4472c4"/>)", rgb(0x44, 0x72, 0xC4)},
      {R"(<a:srgbClr val="FF4472C4"/>)", rgb(0x44, 0x72, 0xC4)},
      {R"(<a:srgbClr val="4472C"/>)", std::nullopt},
      {R"(<a:srgbClr/>)", std::nullopt},
      {R"(<a:sysClr val="windowText" lastClr="000000"/>)", rgb(0, 0, 0)},
      {R"(<a:sysClr val="windowText"/>)", std::nullopt},
      {R"(<a:scrgbClr r="100000" g="0" b="50000"/>)", rgb(0xFF, 0x00, 0xBC)},
      {R"(<a:scrgbClr r="-5" g="200000"/>)", rgb(0x00, 0xFF, 0x00)},
      {R"(<a:schemeClr val="accent1"><a:lumMod val="75000"/></a:schemeClr>)", theme(ThemeColorSlot::accent1, -0.25)},
      {R"(<a:schemeClr val="accent1"><a:lumMod val="60000"/><a:lumOff val="40000"/></a:schemeClr>)",
       theme(ThemeColorSlot::accent1, 0.4)},
      {R"(<a:schemeClr val="accent1"><a:lumOff val="0"/><a:lumMod val="100000"/></a:schemeClr>)",
       theme(ThemeColorSlot::accent1, 0)},
      {R"(<a:schemeClr val="accent2"><a:tint val="25000"/></a:schemeClr>)", theme(ThemeColorSlot::accent2, 0.75)},
      {R"(<a:schemeClr val="accent2"><a:shade val="25000"/></a:schemeClr>)", theme(ThemeColorSlot::accent2, -0.75)},
      {R"(<a:schemeClr val="accent2"><a:tint val="25000"/><a:shade val="50000"/></a:schemeClr>)",
       theme(ThemeColorSlot::accent2, -0.5)},
      {R"(<a:schemeClr val="accent3"><a:lumOff val="12345.6"/></a:schemeClr>)", theme(ThemeColorSlot::accent3, 0.12346)},
      {R"(<a:schemeClr val="accent3"><a:lumOff/></a:schemeClr>)", theme(ThemeColorSlot::accent3, 1)},
      {R"(<a:schemeClr val="accent3"><a:lumOff val="250000"/></a:schemeClr>)", theme(ThemeColorSlot::accent3, 1)},
      {R"(<a:schemeClr val="folHlink"/>)", theme(ThemeColorSlot::followedHyperlink, 0)},
      {R"(<a:schemeClr val="phClr"/>)", std::nullopt},
      {R"(<a:schemeClr/>)", std::nullopt},
      {R"(<a:prstClr val="grey"/>)", rgb(0x80, 0x80, 0x80)},
      {R"(<a:prstClr val="orange"/>)", rgb(0xFF, 0xA5, 0x00)},
      {R"(<a:fooClr val="000000"/>)", std::nullopt},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(read(c.xml, sink), c.want) << c.xml;
    EXPECT_TRUE(sink.warnings.empty()) << c.xml;
  }
}

TEST(ReadColor, ALiteralColourTakesItsTintAtOnce) {
  WarningSink sink;
  auto c = read(R"(<a:srgbClr val="808080"><a:lumMod val="50000"/></a:srgbClr>)", sink);
  ASSERT_TRUE(c);
  ASSERT_TRUE(std::holds_alternative<Rgb>(*c));
  // The lumMod folds to 50000 / 100000 - 1 = -0.5, and the stored value must be what
  // apply_color_tint gives for it.
  EXPECT_EQ(std::get<Rgb>(*c), apply_color_tint(Rgb{0x80, 0x80, 0x80}, -0.5));
  // Without this, the test would also pass if apply_color_tint returned its input unchanged.
  EXPECT_NE(std::get<Rgb>(*c), (Rgb{0x80, 0x80, 0x80}));
}

// Each case expects exactly one warning. For Grey the capital letter misses the preset table, so
// black is returned and its lumMod goes unread. satMod and hueMod leave the tint at 0, and their
// text shows a prefix only where the element has one.
TEST(ReadColor, WhatIsDroppedIsReportedWithItsParameters) {
  struct Case {
    const char* xml;
    std::optional<Color> want;
    V codes;
    const char* text;
  } cases[] = {
      {R"(<a:schemeClr val="accent1"><a:satMod val="120000"/></a:schemeClr>)", theme(ThemeColorSlot::accent1, 0),
       {"pptx.color.modifier"}, "color modifier a:satMod dropped"},
      {R"(<schemeClr val="accent1"><hueMod val="1"/></schemeClr>)", theme(ThemeColorSlot::accent1, 0),
       {"pptx.color.modifier"}, "color modifier hueMod dropped"},
      {R"(<a:srgbClr val="000000"><a:alpha val="25000"/></a:srgbClr>)", rgb(0, 0, 0), {"pptx.color.alpha"},
       "color transparency (a:alpha) dropped"},
      {R"(<a:prstClr val="Grey"><a:lumMod val="1"/></a:prstClr>)", rgb(0, 0, 0), {"pptx.color.preset"},
       "preset color Grey read as black"},
      {R"(<a:hslClr hue="0" sat="0" lum="0"/>)", std::nullopt, {"pptx.color.hsl"}, "HSL colors (a:hslClr) dropped"},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(read(c.xml, sink), c.want) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
    // Stops the test before warnings[0] is read from an empty list.
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_EQ(sink.warnings[0].text, c.text);
  }
}

// Both spellings of the greys are separate entries in the table. Lookup neither folds case nor
// trims, so Black and a grey followed by a space are misses.
TEST(PresetColors, TwentyFourNamesExactCase) {
  const char* names[] = {"black",   "white",    "red",       "lime",      "blue",     "yellow",
                         "cyan",    "aqua",     "magenta",   "fuchsia",   "silver",   "gray",
                         "grey",    "darkGray", "darkGrey",  "lightGray", "lightGrey", "maroon",
                         "olive",   "green",    "purple",    "teal",      "navy",     "orange"};
  for (const char* n : names) EXPECT_TRUE(preset_color_rgb(n)) << n;
  EXPECT_EQ(preset_color_rgb("darkGrey"), (Rgb{0xA9, 0xA9, 0xA9}));
  EXPECT_EQ(preset_color_rgb("fuchsia"), preset_color_rgb("magenta"));
  for (const char* n : {"Black", "aliceBlue", "", "dkGray", "grey "}) EXPECT_FALSE(preset_color_rgb(n)) << n;
}

TEST(ColorMap, AliasesFollowTheMapInForceBothWays) {
  // The members stand in the order bg1, tx1, bg2, tx2, so here the backgrounds are dark and the
  // texts light, the reverse of the default.
  ColorMap swapped{ThemeColorSlot::dark1, ThemeColorSlot::light1, ThemeColorSlot::dark2, ThemeColorSlot::light2};
  WarningSink sink;
  EXPECT_EQ(read(R"(<a:schemeClr val="tx1"/>)", sink, swapped), theme(ThemeColorSlot::light1, 0));
  EXPECT_EQ(read(R"(<a:schemeClr val="bg2"/>)", sink, swapped), theme(ThemeColorSlot::dark2, 0));
  EXPECT_EQ(read(R"(<a:schemeClr val="tx1"/>)", sink), theme(ThemeColorSlot::dark1, 0));
  // The slot tokens themselves are never translated.
  EXPECT_EQ(read(R"(<a:schemeClr val="dk1"/>)", sink, swapped), theme(ThemeColorSlot::dark1, 0));

  // Writing must undo reading under the same map: light1 is tx1 with the swapped map but bg1 with
  // the default one.
  auto write = [](const Color& c, ColorMap m) {
    return written([&](DrawingWriteContext& ctx) { write_color(ctx, c, 1.0); }, m);
  };
  EXPECT_EQ(write(theme(ThemeColorSlot::light1, 0), swapped), R"(<a:schemeClr val="tx1"/>)");
  EXPECT_EQ(write(theme(ThemeColorSlot::light1, 0), {}), R"(<a:schemeClr val="bg1"/>)");
  EXPECT_EQ(write(theme(ThemeColorSlot::dark2, 0), {}), R"(<a:schemeClr val="tx2"/>)");
  // No alias of the swapped map points at accent6, so its own token is written.
  EXPECT_EQ(write(theme(ThemeColorSlot::accent6, 0), swapped), R"(<a:schemeClr val="accent6"/>)");
  EXPECT_EQ(write(theme(ThemeColorSlot::hyperlink, 0), {}), R"(<a:schemeClr val="hlink"/>)");
}

TEST(ColorMap, AScopeRestoresThePreviousMapOnEveryExit) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  ColorMap swapped{ThemeColorSlot::dark1, ThemeColorSlot::light1, ThemeColorSlot::dark2, ThemeColorSlot::light2};
  auto failing_part = [&]() -> std::expected<void, std::string> {
    ColorMapScope scope(ctx, swapped);
    EXPECT_EQ(ctx.active_color_map, swapped);
    // The returned error leaves the lambda while scope is alive; its destructor then puts the
    // default map back.
    return std::unexpected("bad part");
  };
  EXPECT_FALSE(failing_part());
  EXPECT_EQ(ctx.active_color_map, ColorMap{});
  {
    ColorMapScope outer(ctx, swapped);
    {
      // Four accents match neither the default nor the swapped map, so restoring the wrong level
      // would show up.
      ColorMap other{ThemeColorSlot::accent1, ThemeColorSlot::accent2, ThemeColorSlot::accent3,
                     ThemeColorSlot::accent4};
      ColorMapScope inner(ctx, other);
      EXPECT_EQ(ctx.active_color_map, other);
    }
    EXPECT_EQ(ctx.active_color_map, swapped);
  }
  EXPECT_EQ(ctx.active_color_map, ColorMap{});
}

// A tint of 3.0 is clamped to 1, giving lumMod 0 and lumOff 100000, and a NaN tint writes no
// modifiers. An opacity of -2 becomes an alpha of 0, while NaN and 1.5 write no alpha child. The
// alpha child comes after the luminance ones, and hex digits are written in upper case.
TEST(WriteColor, KindsTintsAndAlpha) {
  struct Case {
    Color color;
    double alpha;
    const char* xml;
  } cases[] = {
      {theme(ThemeColorSlot::accent1, 0.4), 0.5,
       R"(<a:schemeClr val="accent1"><a:lumMod val="60000"/><a:lumOff val="40000"/><a:alpha val="50000"/></a:schemeClr>)"},
      {theme(ThemeColorSlot::accent1, -0.25), 1.0, R"(<a:schemeClr val="accent1"><a:lumMod val="75000"/></a:schemeClr>)"},
      {theme(ThemeColorSlot::accent1, 3.0), 1.0,
       R"(<a:schemeClr val="accent1"><a:lumMod val="0"/><a:lumOff val="100000"/></a:schemeClr>)"},
      {theme(ThemeColorSlot::accent1, std::nan("")), 1.0, R"(<a:schemeClr val="accent1"/>)"},
      {Color{ColorAuto{}}, 0.3, R"(<a:schemeClr val="tx1"><a:alpha val="30000"/></a:schemeClr>)"},
      {Color{ColorAuto{}}, 1.0, R"(<a:schemeClr val="tx1"/>)"},
      {rgb(0x0a, 0xbc, 0xde), 1.0, R"(<a:srgbClr val="0ABCDE"/>)"},
      {rgb(0, 0, 0), -2.0, R"(<a:srgbClr val="000000"><a:alpha val="0"/></a:srgbClr>)"},
      {rgb(0, 0, 0), std::nan(""), R"(<a:srgbClr val="000000"/>)"},
      {rgb(0, 0, 0), 1.5, R"(<a:srgbClr val="000000"/>)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(written([&](DrawingWriteContext& ctx) { write_color(ctx, c.color, c.alpha); }), c.xml) << c.xml;
}

// Holds for tints with at most five decimals, since values are written in 100000ths. -0.12346 is
// written as lumMod 87654, and rounding on reading turns 0.87654 - 1 back into the same double, so
// exact equality can be asked for.
TEST(WriteColor, WrittenTintsReadBack) {
  for (double t : {-1.0, -0.5, -0.25, -0.12346, 0.0, 0.1, 0.4, 0.75, 1.0}) {
    Color c = theme(ThemeColorSlot::accent4, t);
    std::string xml = written([&](DrawingWriteContext& ctx) { write_color(ctx, c, 1.0); });
    WarningSink sink;
    EXPECT_EQ(read(xml, sink), c) << xml;
    EXPECT_TRUE(sink.warnings.empty());
  }
}

// The last alpha wins (0.6), a missing val means opaque, and 150000 and -5 are clamped to 1 and 0.
// With a lumMod beside it, the alpha is taken out and the tint of -0.5 stays. An unreadable first
// colour gives none although a valid one follows.
TEST(ReadColorWithAlpha, AlphaChildrenGiveTheOpacitySilently) {
  struct Case {
    const char* xml;
    std::optional<std::pair<Color, double>> want;
  } cases[] = {
      {R"(<a:gs><a:srgbClr val="000000"><a:alpha val="25000"/></a:srgbClr></a:gs>)", std::pair{rgb(0, 0, 0), 0.25}},
      {R"(<a:gs><a:srgbClr val="000000"><a:alpha val="25000"/><a:alpha val="60000"/></a:srgbClr></a:gs>)",
       std::pair{rgb(0, 0, 0), 0.6}},
      {R"(<a:gs><a:srgbClr val="000000"><a:alpha/></a:srgbClr></a:gs>)", std::pair{rgb(0, 0, 0), 1.0}},
      {R"(<a:gs><a:srgbClr val="000000"><a:alpha val="150000"/></a:srgbClr></a:gs>)", std::pair{rgb(0, 0, 0), 1.0}},
      {R"(<a:gs><a:schemeClr val="accent1"><a:lumMod val="50000"/><a:alpha val="-5"/></a:schemeClr></a:gs>)",
       std::pair{theme(ThemeColorSlot::accent1, -0.5), 0.0}},
      {R"(<a:gs><a:srgbClr val="zz"/><a:srgbClr val="000000"/></a:gs>)", std::nullopt},
      {R"(<a:gs><a:ext/></a:gs>)", std::nullopt},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    DrawingReadContext ctx{sink};
    EXPECT_EQ(read_color_with_alpha(parse_xml(c.xml), ctx), c.want) << c.xml;
    EXPECT_TRUE(sink.warnings.empty()) << c.xml;
  }
}

// ext is passed over because it is no colour element, but the unreadable srgbClr ends the search,
// so the good one after it is not used.
TEST(ReadColorChoice, TheFirstColourChildDecides) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  EXPECT_EQ(read_color_choice(parse_xml(R"(<a:solidFill><a:ext/><a:srgbClr val="010203"/></a:solidFill>)"), ctx),
            rgb(1, 2, 3));
  EXPECT_EQ(read_color_choice(parse_xml(R"(<a:solidFill><a:srgbClr val="x"/><a:srgbClr val="010203"/></a:solidFill>)"), ctx),
            std::nullopt);
  EXPECT_EQ(read_color_choice(parse_xml(R"(<a:solidFill/>)"), ctx), std::nullopt);
}

}  // namespace
}  // namespace dravo::pptx
