#include "model/slide_background/slide_background.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;
using SlideBg = std::optional<SlideBackground>;

#define NO_MATCH "err data did not match any variant of untagged enum Either"

// A slide's "background" as the slide holds it: null is no background.
constexpr Case kSlideBackgroundCases[] = {
    {R"(null)", "ok null"},
    // A bare fill becomes the background "fill": the Background attempt
    // fails on the name "solid", the Fill attempt succeeds.
    {R"({"kind":"solid","value":{"kind":"rgb","value":"FF0000"}})",
     R"(ok {"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":"FF0000"}}})"},
    {R"({"kind":"none"})", R"(ok {"kind":"fill","value":{"kind":"none"}})"},
    {R"({"kind":"fill","value":{"kind":"none"}})", R"(ok {"kind":"fill","value":{"kind":"none"}})"},
    {R"(["none",null])", R"(ok {"kind":"fill","value":{"kind":"none"}})"},
    // Neither: the attempts' own errors are not reported.
    {R"({"kind":"style","value":{"index":1}})", NO_MATCH},
    {R"("FF0000")", NO_MATCH},
    {R"(7)", NO_MATCH},
    {R"({})", NO_MATCH},
    {R"([])", NO_MATCH},
    // The value is always buffered, so the index form of a tag is taken
    // also when the slide comes straight from text.
    {R"([1,{"index":2,"color":{"kind":"auto"}}])",
     R"(ok {"kind":"style","value":{"index":2,"color":{"kind":"auto"}}})"},
    // "style" takes no array, so this is the Fill "solid" with the colour [0,null].
    {R"([1,[0,null]])", R"(ok {"kind":"fill","value":{"kind":"solid","value":{"kind":"auto"}}})"},
    {R"([0,[1,[2,{"slot":"accent1","tint":0}]]])",
     R"(ok {"kind":"fill","value":{"kind":"solid","value":{"kind":"theme","value":{"slot":"accent1","tint":0.0}}}})"},
    {R"([7,null])", NO_MATCH},
    {R"(["fill",{"kind":"none"},null])", NO_MATCH},
    // Gradient.
    {R"({"kind":"gradient","value":{"stops":[[0.25,{"kind":"auto"}]]}})",
     R"(ok {"kind":"gradient","value":{"stops":[{"pos":0.25,"color":{"kind":"auto"}}],"angleDeg":0.0,"shape":"linear"}})"},
    {R"({"kind":"gradient","value":{"stops":[[0.25]]}})", NO_MATCH},
    {R"({"kind":"gradient","value":{"stops":[],"shape":{"circle":null},"angleDeg":90}})",
     R"(ok {"kind":"gradient","value":{"stops":[],"angleDeg":90.0,"shape":"circle"}})"},
    {R"({"kind":"gradient","value":[[],45,"rect"]})",
     R"(ok {"kind":"gradient","value":{"stops":[],"angleDeg":45.0,"shape":"rect"}})"},
    {R"({"kind":"gradient","value":[[],45,"rect",0]})", NO_MATCH},
    {R"({"kind":"gradient","value":{"stops":{}}})", NO_MATCH},
    // Picture.
    {R"({"kind":"picture","value":{"media":7}})", R"(ok {"kind":"picture","value":{"media":7}})"},
    {R"({"kind":"picture","value":{"media":7,"offsets":[0,0,0]}})", NO_MATCH},
    {R"({"kind":"picture","value":{"media":7,"offsets":[0,0,0,0,0]}})", NO_MATCH},
    {R"({"kind":"picture","value":{"media":7,"tile":true,"tileScale":[0.5,2],"tileOffset":[1,-1]}})",
     R"(ok {"kind":"picture","value":{"media":7,"tile":true,"tileOffset":[1.0,-1.0],"tileScale":[0.5,2.0]}})"},
    {R"({"kind":"picture","value":{"media":4294967296}})", NO_MATCH},
    {R"({"kind":"picture","value":[7,false,0,[0,0,0,0],[0,0],[1,1],null]})", NO_MATCH},
    // Pattern.
    {R"({"kind":"pattern","value":["dkHorz",{"kind":"auto"},{"kind":"auto"}]})",
     R"(ok {"kind":"pattern","value":{"preset":"dkHorz","fg":{"kind":"auto"},"bg":{"kind":"auto"}}})"},
    {R"({"kind":"pattern","value":["dkHorz",{"kind":"auto"}]})", NO_MATCH},
    // A tag as a one-key object holding null.
    {R"({"kind":{"gradient":null},"value":{"stops":[]}})",
     R"(ok {"kind":"gradient","value":{"stops":[],"angleDeg":0.0,"shape":"linear"}})"},
    {R"({"kind":{"fill":null,"style":null},"value":{"kind":"none"}})", NO_MATCH},
    // Unknown keys anywhere are skipped.
    {R"({"x":[1,{"y":null}],"value":{"kind":"none","z":0},"kind":"fill"})",
     R"(ok {"kind":"fill","value":{"kind":"none"}})"},
};

TEST(SlideBackgroundJson, CaseTable) { testing::check_cases<SlideBg>(kSlideBackgroundCases); }

// A variant named by a one-key object whose value is {} is taken by the
// ordinary tree reading of a background, never inside a slide's.
constexpr Case kNameObjectCases[] = {
    {R"({"kind":{"gradient":{}},"value":{"stops":[]}})", NO_MATCH},
    {R"({"kind":{"none":{}}})", NO_MATCH},
    {R"({"kind":"gradient","value":{"stops":[],"shape":{"circle":{}}}})", NO_MATCH},
    {R"({"kind":"solid","value":{"kind":"theme","value":{"slot":{"accent1":{}},"tint":0}}})", NO_MATCH},
};

TEST(SlideBackgroundJson, NameObjectsTakeNullOnly) { testing::check_cases<SlideBg>(kNameObjectCases); }

// The same values read as a plain Background (a layout's or master's), by
// its own readers: their messages show here.
constexpr Case kPlainBackgroundCases[] = {
    {R"({"kind":"solid","value":{"kind":"auto"}})",
     "err unknown variant `solid`, expected one of `fill`, `style`, `picture`, `gradient`, `pattern`"},
    {R"({"kind":{"gradient":{}},"value":{"stops":[]}})", "err invalid type: map, expected unit",
     R"(ok {"kind":"gradient","value":{"stops":[],"angleDeg":0.0,"shape":"linear"}})"},
    {R"({"value":{"color":{"kind":"auto"}},"kind":"style"})", "err missing field `index`"},
    {R"({"value":[3],"kind":"style"})", "err invalid type: sequence, expected struct variant Background::Style"},
    {R"([7,null])", "err invalid type: integer `7`, expected variant identifier",
     "err invalid value: integer `7`, expected variant index 0 <= i < 5"},
    {R"([])", "err invalid length 0, expected adjacently tagged enum Background"},
    {R"(["fill"])", "err invalid length 1, expected adjacently tagged enum Background"},
    {R"(["fill",{"kind":"none"},null])", "err trailing characters",
     "err invalid length 3, expected 2 elements in sequence"},
};

TEST(SlideBackgroundJson, PlainBackgroundMessages) { testing::check_cases<Background>(kPlainBackgroundCases); }

// The theme content of a colour, held before its kind, read anywhere.
constexpr Case kColorThemeCases[] = {
    {R"({"value":{"slot":"accent1"},"kind":"theme"})", "err missing field `tint`"},
    {R"({"value":[3],"kind":"theme"})", "err invalid type: sequence, expected struct variant Color::Theme"},
    {R"({"value":{"slot":"accent7","tint":0},"kind":"theme"})",
     "err unknown variant `accent7`, expected one of `dark1`, `light1`, `dark2`, `light2`, `accent1`, `accent2`, `accent3`, `accent4`, `accent5`, `accent6`, `hyperlink`, `followedHyperlink`"},
    {R"({"value":{"slot":"accent1","tint":0},"kind":"theme"})",
     R"(ok {"kind":"theme","value":{"slot":"accent1","tint":0.0}})"},
    {R"({"kind":"auto","value":1})", "err invalid type: integer `1`, expected unit variant Color::Auto"},
    {R"({"kind":"rgb","value":1})", "err invalid type: integer `1`, expected a string"},
    {R"([3,null])", "err invalid type: integer `3`, expected variant identifier",
     "err invalid value: integer `3`, expected variant index 0 <= i < 3"},
};

TEST(SlideBackgroundJson, ColorThemeContent) { testing::check_cases<Color>(kColorThemeCases); }

TEST(SlideBackgroundJson, ErrorsFromTextCarryThePosition) {
  auto e = json::read_json_text<SlideBg>("{\"slide\":0}");
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().text(), "data did not match any variant of untagged enum Either at line 1 column 11");
  // Malformed JSON fails with the JSON reader's own error, not the choice's.
  auto bad = json::read_json_text<SlideBg>("{\"kind\":\"none\"");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message, "data did not match any variant of untagged enum Either");
}

TEST(SlideBackgroundJson, PictureDefaults) {
  auto bg = json::read_json_text<SlideBackground>(R"({"kind":"picture","value":{"media":7}})");
  ASSERT_TRUE(bg) << bg.error().text();
  const auto* pic = std::get_if<PictureFill>(&*bg);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->media, 7u);
  EXPECT_FALSE(pic->tile);
  EXPECT_EQ(pic->transparency, 0.0);
  EXPECT_EQ(pic->offsets, (FillOffsets{0, 0, 0, 0}));
  EXPECT_EQ(pic->tile_offset, (DoublePair{0, 0}));
  EXPECT_EQ(pic->tile_scale, (DoublePair{1, 1}));
}

TEST(SlideBackgroundJson, WritesThePlainBackground) {
  SlideBackground bg = Background{solid_fill(Color{Rgb{0x12, 0x34, 0x56}})};
  EXPECT_EQ(json::to_json(bg), R"({"kind":"fill","value":{"kind":"solid","value":{"kind":"rgb","value":"123456"}}})");
  testing::check_round_trip(bg);
  testing::check_round_trip(SlideBackground{Background{BackgroundStyle{1002, Color{ColorAuto{}}}}});
}

}  // namespace
}  // namespace dravo
