#include "pptx/theme/theme_xml.hpp"

#include <gtest/gtest.h>

#include "coremodel/color/scheme.hpp"
#include "model/design/default_theme.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;

Theme read(std::string_view xml) {
  auto t = read_theme(ByteView(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()), "/ppt/theme/theme1.xml");
  EXPECT_TRUE(t.has_value()) << xml;
  return t ? *t : Theme{};
}

std::string wrap(std::string_view elements) {
  return std::string(R"(<a:theme name="T"><a:themeElements>)") + std::string(elements) + "</a:themeElements></a:theme>";
}

TEST(ReadTheme, DefaultsWhereThePartIsSilent) {
  Theme t = read(R"(<a:theme xmlns:a="x" name="Named"/>)");
  Theme want = default_theme_with_fonts();
  want.name = "Named";
  EXPECT_EQ(t, want);
  EXPECT_EQ(read("<a:theme/>").name, "Office");
  EXPECT_EQ(read(R"(<a:theme name=""/>)").name, "");
  // An empty format scheme replaces the default one whole.
  Theme f = read(wrap("<a:fmtScheme/>"));
  EXPECT_EQ(f.format, FormatScheme{});
  EXPECT_EQ(f.colors, want.colors);
}

TEST(ReadTheme, BadXmlFailsWithThePartName) {
  std::string_view bad = "<a:theme><a:themeElements></a:theme>";
  auto t = read_theme(ByteView(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()), "/ppt/theme/theme3.xml");
  ASSERT_FALSE(t);
  EXPECT_NE(fmt_pptx_error(t.error()).find("/ppt/theme/theme3.xml"), std::string::npos) << fmt_pptx_error(t.error());
  auto empty = read_theme(ByteView(), "/ppt/theme/theme3.xml");
  EXPECT_FALSE(empty);
}

TEST(ReadTheme, ColourSchemeSlots) {
  Theme t = read(wrap(
      R"(<a:clrScheme name="Mine"><a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>)"
      R"(<a:lt1><a:sysClr val="window"/><a:srgbClr val="#00ff00"/></a:lt1>)"
      R"(<a:dk2><a:srgbClr val="XYZXYZ"/><a:srgbClr val="111111"/></a:dk2>)"
      R"(<a:bg2><a:srgbClr val="FF222222"/></a:bg2>)"
      R"(<a:accent1><a:schemeClr val="accent2"/></a:accent1>)"
      R"(<a:accent2><a:srgbClr val="333333"/></a:accent2><a:accent2><a:srgbClr val="444444"/></a:accent2>)"
      R"(<a:foo><a:srgbClr val="555555"/></a:foo></a:clrScheme><a:clrScheme name="Second"/>)"));
  const auto& d = default_scheme_colors();
  EXPECT_EQ(t.colors.name, "Mine");
  EXPECT_EQ(t.colors.colors[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(t.colors.colors[1], (Rgb{0, 0xFF, 0}));
  EXPECT_EQ(t.colors.colors[2], d[2]);  // the first candidate was no colour
  EXPECT_EQ(t.colors.colors[3], (Rgb{0x22, 0x22, 0x22}));
  EXPECT_EQ(t.colors.colors[4], d[4]);
  EXPECT_EQ(t.colors.colors[5], (Rgb{0x44, 0x44, 0x44}));
  for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(t.colors.colors[i], d[i]);
}

TEST(ReadTheme, FontScheme) {
  Theme t = read(wrap(
      R"(<a:fontScheme name="F"><a:majorFont><a:latin/><a:latin typeface="Later"/><a:ea typeface=""/>)"
      R"(<a:cs typeface="Arial"/></a:majorFont><a:minorFont><a:latin typeface="Body"/><a:font script="Jpan" typeface="x"/>)"
      R"(</a:minorFont></a:fontScheme>)"));
  EXPECT_EQ(t.fonts, (FontScheme{"F", "Calibri Light", "Body", "", "", "Arial", ""}));
}

TEST(ReadStyles, FillsColoursAndModifiers) {
  struct Case {
    const char* xml;
    std::optional<StyleFill> want;
  } cases[] = {
      {"<a:noFill/>", StyleFill{StyleFillNone{}}},
      {R"(<a:solidFill><a:hslClr hue="0" sat="0" lum="0"/></a:solidFill>)", StyleFill{placeholder_color()}},
      {R"(<a:solidFill><a:scrgbClr r="0" g="0" b="0"/><a:schemeClr val="bg1"><a:tint val="50000"/>)"
       R"(<a:alphaMod val="1"/><a:satMod val="3000000000"/><a:alpha val="-7"/></a:schemeClr></a:solidFill>)",
       StyleFill{StyleColor{ColorBase{ThemeColorSlot::light1}, {ColorMod{ColorModTint{50000}}, ColorMod{ColorModAlpha{-7}}}}}},
      {R"(<a:solidFill><a:schemeClr/><a:schemeClr val="zz"/><a:prstClr val="nope"/></a:solidFill>)",
       StyleFill{StyleColor{ColorBase{Rgb{0, 0, 0}}, {}}}},
      {R"(<a:solidFill><a:sysClr lastClr="12345"/><a:srgbClr val="ABCDEF"/></a:solidFill>)",
       StyleFill{StyleColor{ColorBase{Rgb{0xAB, 0xCD, 0xEF}}, {}}}},
      {"<a:pattFill/>", StyleFill{placeholder_color()}},
      {"<a:blipFill/>", StyleFill{placeholder_color()}},
      {"<a:grpFill/>", StyleFill{placeholder_color()}},
      {"<a:ext/>", std::nullopt},
      {R"(<a:gradFill rotWithShape="true"><a:gsLst><a:gs pos="150000"><a:schemeClr val="phClr"/></a:gs>)"
       R"(<a:gs pos="0"><a:scrgbClr r="0" g="0" b="0"/></a:gs></a:gsLst><a:path/></a:gradFill>)",
       StyleFill{Gradient{{GradientStop{1.5, placeholder_color()}}, 0, GradientShape::shape, false}}},
      {R"(<a:gradFill rotWithShape="1"><a:lin ang="5400000"/><a:path path="circle"/></a:gradFill>)",
       StyleFill{Gradient{{}, 90, GradientShape::linear, true}}},
      {R"(<a:gradFill><a:path path="rect"/></a:gradFill>)", StyleFill{Gradient{{}, 0, GradientShape::rect, false}}},
      {R"(<a:gradFill><a:path path="shape"/></a:gradFill>)", StyleFill{Gradient{{}, 0, GradientShape::shape, false}}},
      {R"(<a:gradFill><a:path path="circle"/></a:gradFill>)", StyleFill{Gradient{{}, 0, GradientShape::circle, false}}},
      {R"(<a:gradFill/>)", StyleFill{Gradient{{}, 0, GradientShape::linear, false}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_style_fill(parse_xml(c.xml)), c.want) << c.xml;
}

TEST(ReadTheme, LineAndEffectStyles) {
  Theme t = read(wrap(
      R"(<a:fmtScheme name="S"><a:lnStyleLst><a:ln w="-5"><a:prstDash val="sysDot"/><a:solidFill>)"
      R"(<a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln><a:prstDash val="lgDash"/></a:ln><a:other/>)"
      R"(<a:ln w="9525"><a:prstDash val="dashDot"/><a:noFill/></a:ln></a:lnStyleLst>)"
      R"(<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectRef/>)"
      R"(<a:scene3d><a:deep><a:outerShdw blurRad="57150" dist="19050" dir="5400000">)"
      R"(<a:srgbClr val="000000"><a:alpha val="63000"/></a:srgbClr></a:outerShdw></a:deep></a:scene3d></a:effectStyle>)"
      R"(<a:effectStyle><a:effectLst><a:outerShdw blurRad="1"><a:hslClr/></a:outerShdw></a:effectLst></a:effectStyle>)"
      R"(</a:effectStyleLst></a:fmtScheme>)"));
  const FormatScheme& f = t.format;
  EXPECT_EQ(f.name, "S");
  ASSERT_EQ(f.line_styles.size(), 3u);
  EXPECT_EQ(f.line_styles[0], (StyleLine{-5, StyleFill{placeholder_color()}, LineDash::dot}));
  EXPECT_EQ(f.line_styles[1], (StyleLine{0, StyleFill{StyleFillNone{}}, LineDash::dash}));
  EXPECT_EQ(f.line_styles[2], (StyleLine{9525, StyleFill{StyleFillNone{}}, LineDash::solid}));
  ASSERT_EQ(f.effect_styles.size(), 3u);
  EXPECT_FALSE(f.effect_styles[0].shadow);
  ASSERT_TRUE(f.effect_styles[1].shadow);
  EXPECT_EQ(*f.effect_styles[1].shadow,
            (StyleShadow{57150, 19050, 90, StyleColor{ColorBase{Rgb{0, 0, 0}}, {ColorMod{ColorModAlpha{63000}}}}}));
  EXPECT_FALSE(f.effect_styles[2].shadow);
  EXPECT_TRUE(f.fill_styles.empty());
  EXPECT_TRUE(f.bg_fill_styles.empty());
}

TEST(WriteTheme, ElementsAndAttributesInOrder) {
  Theme t = default_theme_with_fonts();
  t.format.line_styles[0].width = -5;
  t.format.effect_styles[2].shadow->distance = -1;
  std::string xml(reinterpret_cast<const char*>(write_theme_xml(t).data()), write_theme_xml(t).size());
  EXPECT_TRUE(xml.starts_with(ooxml::kXmlDeclaration));
  for (const char* piece :
       {R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office"><a:themeElements>)",
        R"(<a:clrScheme name="Office"><a:dk1><a:srgbClr val="000000"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1>)",
        R"(<a:folHlink><a:srgbClr val="954F72"/></a:folHlink></a:clrScheme>)",
        R"(<a:majorFont><a:latin typeface="Calibri Light"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>)",
        R"(<a:ln w="0" cap="flat" cmpd="sng" algn="ctr"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
        R"(<a:prstDash val="solid"/><a:miter lim="800000"/></a:ln>)",
        R"(<a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="0"><a:schemeClr val="phClr"><a:lumMod val="110000"/>)",
        R"(<a:lin ang="5400000" scaled="0"/></a:gradFill>)",
        R"(<a:effectStyle><a:effectLst/></a:effectStyle>)",
        R"(<a:outerShdw blurRad="57150" dist="0" dir="5400000" algn="ctr" rotWithShape="0"><a:srgbClr val="000000"><a:alpha val="63000"/></a:srgbClr></a:outerShdw>)",
        R"(</a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>)"})
    EXPECT_NE(xml.find(piece), std::string::npos) << piece;
}

TEST(WriteTheme, ReadsBackAsTheSameTheme) {
  Theme t = default_theme_with_fonts();
  t.name = "Round <trip> & \"quotes\"";
  t.fonts.minor_east_asian = "MS Gothic";
  t.format.fill_styles.push_back(StyleFill{Gradient{{GradientStop{0.25, StyleColor{ColorBase{ThemeColorSlot::hyperlink},
                                                                                    {ColorMod{ColorModHueMod{-3}}}}}},
                                                    0, GradientShape::circle, false}});
  t.format.fill_styles.push_back(StyleFill{StyleFillNone{}});
  t.format.line_styles.push_back(StyleLine{5, StyleFill{StyleColor{ColorBase{Rgb{1, 2, 3}}, {}}}, LineDash::dot});
  t.format.line_styles.push_back(StyleLine{6, StyleFill{StyleFillNone{}}, LineDash::dash});
  t.format.effect_styles.push_back(EffectStyle{StyleShadow{1, 2, 45.5, placeholder_color()}});
  Bytes bytes = write_theme_xml(t);
  auto back = read_theme(bytes, "/ppt/theme/theme1.xml");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  EXPECT_EQ(write_theme_xml(*back), bytes);
}

}  // namespace
}  // namespace dravo::pptx
