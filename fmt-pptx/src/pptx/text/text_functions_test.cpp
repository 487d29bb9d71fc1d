#include "pptx/text/text_functions.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;

TEST(ParagraphProps, OverlayAndDifference) {
  TextParagraphProps base;
  base.bullet = Bullet{std::string("•")};
  base.level = 2;
  base.line_spacing = TextSpacing{SpacingPercent{90000}};
  TextParagraphProps over;
  over.alignment = Alignment::center;
  over.level = 5;
  TextParagraphProps o = overlay_paragraph_props(base, over);
  EXPECT_EQ(o.alignment, Alignment::center);
  EXPECT_EQ(o.bullet, base.bullet);
  EXPECT_EQ(o.level, 2);
  EXPECT_EQ(o.line_spacing, base.line_spacing);

  EXPECT_EQ(paragraph_props_difference(base, base), TextParagraphProps{});
  TextParagraphProps other = base;
  other.line_spacing = TextSpacing{SpacingPoints{1200}};
  other.spacing_after = TextSpacing{SpacingPoints{600}};
  TextParagraphProps d = paragraph_props_difference(other, base);
  EXPECT_EQ(d.line_spacing, other.line_spacing);
  EXPECT_EQ(d.spacing_after, other.spacing_after);
  EXPECT_FALSE(d.bullet);
  EXPECT_EQ(d.level, 0);
  // Unset in the props stays unset even when the base sets it.
  EXPECT_FALSE(paragraph_props_difference(TextParagraphProps{}, base).bullet);
}

TEST(RunProps, DifferenceKeepsTheNineComparedFieldsOnly) {
  RunProperties props;
  props.bold = true;
  props.small_caps = true;
  props.size = 1800;
  props.color = Color{ColorTheme{ThemeColorSlot::accent1, 0}};
  props.kerning = 1200;
  RunProperties base;
  base.size = 1800;
  base.color = Color{ColorTheme{ThemeColorSlot::accent1, 0.5}};
  RunProperties d = run_props_difference(props, base);
  RunProperties want;
  want.bold = true;
  want.color = props.color;
  EXPECT_EQ(d, want);
  // A NaN tint equals nothing, so it always counts as a change.
  props.color = Color{ColorTheme{ThemeColorSlot::accent1, std::nan("")}};
  base.color = props.color;
  EXPECT_TRUE(run_props_difference(props, base).color);
}

TEST(TextFields, TypeTextBothWays) {
  struct Case {
    const char* type;
    TextField want;
  } cases[] = {
      {"slidenum", FieldSlideNumber{}},
      {"datetime", FieldDateTime{0}},
      {"datetime5", FieldDateTime{5}},
      {"datetime+7", FieldDateTime{7}},
      {"datetime013", FieldDateTime{13}},
      {"datetime14", FieldOther{"datetime14"}},
      {"datetime0", FieldOther{"datetime0"}},
      {"datetime+", FieldOther{"datetime+"}},
      {"datetime-", FieldOther{"datetime-"}},
      {"datetime-3", FieldOther{"datetime-3"}},
      {"datetime++1", FieldOther{"datetime++1"}},
      {"datetime1 ", FieldOther{"datetime1 "}},
      {"datetime256", FieldOther{"datetime256"}},
      {"DateTime1", FieldOther{"DateTime1"}},
      {"SlideNum", FieldOther{"SlideNum"}},
      {"", FieldOther{""}},
      {"footer", FieldOther{"footer"}},
  };
  for (const auto& c : cases) EXPECT_EQ(text_field_from_type(c.type), c.want) << c.type;
  for (int f = 0; f <= 13; ++f) {
    TextField field = FieldDateTime{static_cast<std::uint8_t>(f)};
    EXPECT_EQ(text_field_from_type(field_type_text(field)), field) << f;
  }
  EXPECT_EQ(field_type_text(FieldDateTime{12}), "datetime12");
  EXPECT_EQ(field_type_text(FieldSlideNumber{}), "slidenum");
  EXPECT_EQ(field_type_text(FieldOther{"x"}), "x");
}

TEST(ParagraphFromText, OneRunOrNone) {
  TextParagraph p = paragraph_from_text("Hello");
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(p.runs[0], (TextRun{{}, "Hello", std::nullopt, std::nullopt}));
  EXPECT_EQ(p.props, TextParagraphProps{});
  EXPECT_TRUE(paragraph_from_text("").runs.empty());
}

TEST(ValidateBodyProps, FirstFaultsMessage) {
  auto with = [](auto set) {
    BodyProps b;
    set(b);
    return validate_body_props(b);
  };
  EXPECT_EQ(with([](BodyProps&) {}), std::nullopt);
  EXPECT_EQ(with([](BodyProps& b) { b.columns = 17; }), "17 text columns (1\xE2\x80\x93" "16)");
  EXPECT_EQ(with([](BodyProps& b) { b.columns = 0; b.column_spacing = -1; }), "0 text columns (1\xE2\x80\x93" "16)");
  EXPECT_EQ(with([](BodyProps& b) { b.columns = 16; b.column_spacing = -1; }), "negative column spacing");
  EXPECT_EQ(with([](BodyProps& b) { b.font_scale = 999; }), "font scale 999 out of range");
  EXPECT_EQ(with([](BodyProps& b) { b.font_scale = 100001; }), "font scale 100001 out of range");
  EXPECT_EQ(with([](BodyProps& b) { b.font_scale = 1000; b.line_reduction = 100000; }), std::nullopt);
  EXPECT_EQ(with([](BodyProps& b) { b.line_reduction = 100001; }), "line reduction 100001 out of range");
}

TEST(ValidateCustomShows, IdsNamesAndSlides) {
  std::set<std::uint64_t> slides{1, 2};
  using Shows = std::vector<CustomShow>;
  struct Case {
    Shows shows;
    std::optional<std::string> want;
  } cases[] = {
      {{}, std::nullopt},
      {{{3, "A", {1, 2, 1}}, {4, "B", {}}}, std::nullopt},
      {{{3, "A", {}}, {3, "B", {}}}, "custom show id 3 is used twice"},
      {{{3, "  ", {}}}, "a custom show needs a name"},
      {{{3, "A", {}}, {4, " A ", {}}}, "custom show name \"A\" is used twice"},
      {{{3, "a\n\"b\"", {}}, {4, "a\n\"b\" ", {}}}, "custom show name \"a\\n\\\"b\\\"\" is used twice"},
      {{{3, " Tour ", {1, 9}}}, "custom show \"Tour\": unknown slide 9"},
      {{{3, "", {9}}, {3, "x", {}}}, "a custom show needs a name"},
  };
  for (const auto& c : cases) EXPECT_EQ(validate_custom_shows(c.shows, slides), c.want);
}

TEST(BgGradientStop, PositionColourAndTransparency) {
  struct Case {
    const char* xml;
    std::optional<BgStop> want;
  } cases[] = {
      {R"(<a:gs pos="150000"><a:srgbClr val="FF0000"/></a:gs>)", BgStop{1.0, Color{Rgb{0xFF, 0, 0}}, 0}},
      {R"(<a:gs pos="25000"><a:srgbClr val="FF0000"><a:alpha val="25000"/></a:srgbClr></a:gs>)",
       BgStop{0.25, Color{Rgb{0xFF, 0, 0}}, 0.75}},
      {R"(<a:gs pos="-1"><a:schemeClr val="bg1"/></a:gs>)", BgStop{0, Color{ColorTheme{ThemeColorSlot::light1, 0}}, 0}},
      {R"(<a:gs><a:schemeClr val="bg1"/></a:gs>)", BgStop{0, Color{ColorTheme{ThemeColorSlot::light1, 0}}, 0}},
      {R"(<a:gs pos="5000"/>)", std::nullopt},
      {R"(<a:gs pos="5000"><a:hslClr/></a:gs>)", std::nullopt},
      {R"(<a:stop pos="5000"><a:srgbClr val="FF0000"/></a:stop>)", std::nullopt},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    DrawingReadContext ctx{sink};
    EXPECT_EQ(read_bg_gradient_stop(parse_xml(c.xml), ctx), c.want) << c.xml;
  }
}

}  // namespace
}  // namespace dravo::pptx
