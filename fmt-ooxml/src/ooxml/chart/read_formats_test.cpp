// Colours, fills, lines, shape and text formats, number formats and manual
// layouts as chart parts write them.
#include "ooxml/chart/read_formats.hpp"

#include <gtest/gtest.h>

#include "coremodel/color/tint.hpp"
#include "ooxml/chart/chart_test_support.hpp"

namespace dravo::ooxml {
namespace {

using chart_test::el;

TEST(ChartFormats, ColourTints) {
  struct Case {
    std::string_view mods;
    double want;
  } cases[] = {
      {"<a:lumMod val=\"75000\"/>", -0.25},
      {"<a:lumMod val=\"60000\"/><a:lumOff val=\"40000\"/>", 0.4},
      {"<a:tint val=\"75000\"/>", 0.25},
      {"<a:shade val=\"50000\"/>", -0.5},
      {"<a:lumMod val=\"50000\"/><a:lumMod val=\"80000\"/>", -0.2},
      {"<a:lumOff val=\"-10000\"/>", 0},
      {"<a:lumMod/>", 0},
      {"<a:lumMod val=\"x\"/><a:shade val=\"33333.4\"/>", -0.66667},
      {"<a:tint val=\"-50000\"/>", 1},
      {"<a:alpha val=\"50000\"/>", 0},
      {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(color_tint_from_mods(el("<a:schemeClr val=\"accent1\">" + std::string(c.mods) + "</a:schemeClr>")),
                     c.want)
        << c.mods;
}

TEST(ChartFormats, Colours) {
  const Rgb red{0xFF, 0, 0};
  const Rgb tinted = apply_color_tint(Rgb{0x44, 0x72, 0xC4}, -0.25);
  struct Case {
    std::string_view inner;
    std::optional<Color> want;
  } cases[] = {
      {"<a:srgbClr val=\"4472C4\"><a:lumMod val=\"75000\"/></a:srgbClr>", Color{tinted}},
      {"<a:schemeClr val=\"accent1\"><a:lumMod val=\"75000\"/></a:schemeClr>",
       Color{ColorTheme{ThemeColorSlot::accent1, -0.25}}},
      {"<a:schemeClr val=\"phClr\"/><a:srgbClr val=\"FF0000\"/>", Color{red}},
      {"<a:srgbClr val=\"12345\"/><a:srgbClr val=\"#ff0000\"/>", Color{red}},
      {"<a:srgbClr val=\"80FF0000\"/>", Color{red}},
      {"<a:sysClr val=\"windowText\" lastClr=\"FF0000\"/>", Color{red}},
      {"<a:prstClr val=\"green\"/>", Color{Rgb{0, 0x80, 0}}},
      {"<a:prstClr val=\"orange\"/>", Color{Rgb{0, 0, 0}}},
      {"<a:prstClr/><a:schemeClr val=\"dk1\"/>", Color{ColorTheme{ThemeColorSlot::dark1, 0}}},
      {"<a:schemeClr val=\"bg2\"/>", Color{ColorTheme{ThemeColorSlot::light2, 0}}},
      {"<a:hslClr hue=\"0\" sat=\"0\" lum=\"0\"/>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read_chart_color(el("<a:solidFill>" + std::string(c.inner) + "</a:solidFill>")), c.want) << c.inner;
}

TEST(ChartFormats, FillsAndLines) {
  const Color red{Rgb{0xFF, 0, 0}};
  auto fill = [](std::string_view inner) { return read_chart_fill(el("<c:spPr>" + std::string(inner) + "</c:spPr>")); };
  EXPECT_EQ(fill("<a:xfrm/><a:noFill/><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"), ChartFill{ChartFillNone{}});
  EXPECT_EQ(fill("<a:gradFill><a:gsLst><a:gs pos=\"100000\"><a:srgbClr val=\"FF0000\"/></a:gs>"
                 "<a:gs pos=\"0\"><a:srgbClr val=\"00FF00\"/></a:gs></a:gsLst></a:gradFill>"),
            ChartFill{ChartFillSolid{red}});
  EXPECT_EQ(fill("<a:pattFill prst=\"pct5\"><a:fgClr><a:srgbClr val=\"FF0000\"/></a:fgClr></a:pattFill>"),
            ChartFill{ChartFillSolid{red}});
  // A fill element whose colour cannot be read decides all the same.
  EXPECT_EQ(fill("<a:solidFill/><a:noFill/>"), std::nullopt);
  EXPECT_EQ(fill("<a:ln/>"), std::nullopt);

  auto line = [](std::string_view ln) { return read_fill_and_line(el("<c:spPr>" + std::string(ln) + "</c:spPr>")).second; };
  EXPECT_EQ(line("<a:ln w=\"-5\"/>"), LineFormat{});
  EXPECT_EQ(line("<a:ln w=\"12700\"><a:noFill/></a:ln>"), (LineFormat{true, std::nullopt, 12700, std::nullopt}));
  EXPECT_EQ(line("<a:ln><a:prstDash val=\"dash\"/></a:ln>"),
            (LineFormat{false, std::nullopt, std::nullopt, ChartLineDash::dash}));
  EXPECT_EQ(line("<a:ln><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:prstDash val=\"Dash\"/></a:ln>"),
            (LineFormat{false, red, std::nullopt, std::nullopt}));
  EXPECT_EQ(line("<a:noFill/>"), std::nullopt);
}

TEST(ChartFormats, ShapeFormats) {
  auto shape = [](std::string_view inner) { return read_shape_format(el("<c:spPr>" + std::string(inner) + "</c:spPr>")); };
  ShapeFormat grad = shape(
      "<a:gradFill><a:gsLst><a:gs pos=\"100000\"><a:srgbClr val=\"FF0000\"/></a:gs>"
      "<a:gs pos=\"0\"><a:srgbClr val=\"00FF00\"/></a:gs><a:gs pos=\"100000\"><a:srgbClr val=\"0000FF\"/></a:gs>"
      "</a:gsLst><a:lin ang=\"16200000\" scaled=\"1\"/></a:gradFill><a:effectLst><a:outerShdw/></a:effectLst>");
  ASSERT_TRUE(grad.fill);
  const auto& g = std::get<AreaFillGradient>(*grad.fill);
  ASSERT_EQ(g.stops.size(), 3u);
  EXPECT_EQ(g.stops[0].pos, 0);
  EXPECT_EQ(g.stops[1].color, Color{(Rgb{0xFF, 0, 0})});  // equal positions keep their order
  EXPECT_EQ(g.stops[2].color, Color{(Rgb{0, 0, 0xFF})});
  EXPECT_EQ(g.angle, 270);
  EXPECT_FALSE(g.radial);
  EXPECT_TRUE(grad.shadow);

  ShapeFormat radial = shape("<a:gradFill><a:gsLst><a:gs pos=\"0\"><a:srgbClr val=\"FF0000\"/></a:gs></a:gsLst>"
                             "<a:path path=\"circle\"/></a:gradFill>");
  EXPECT_EQ(std::get<AreaFillGradient>(*radial.fill).angle, 0);
  EXPECT_TRUE(std::get<AreaFillGradient>(*radial.fill).radial);
  EXPECT_EQ(std::get<AreaFillGradient>(
                *shape("<a:gradFill><a:gsLst><a:gs><a:srgbClr val=\"FF0000\"/></a:gs></a:gsLst><a:lin ang=\"-5400000\"/>"
                       "</a:gradFill>").fill)
                .angle,
            -90);
  EXPECT_EQ(shape("<a:gradFill><a:gsLst/></a:gradFill><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>").fill,
            std::nullopt);

  EXPECT_EQ(shape("<a:blipFill><a:blip r:embed=\"rId3\"/><a:tile/></a:blipFill>").fill,
            AreaFill{(AreaFillPicture{Media{}, true})});
  EXPECT_EQ(shape("<a:blipFill><a:blip r:embed=\"rId3\"/><a:stretch/></a:blipFill>").fill,
            AreaFill{(AreaFillPicture{Media{}, false})});
  EXPECT_EQ(shape("<a:blipFill><a:blip/></a:blipFill>").fill, std::nullopt);
  EXPECT_EQ(shape("<a:pattFill><a:fgClr><a:srgbClr val=\"FF0000\"/></a:fgClr></a:pattFill>").fill,
            (AreaFill{AreaFillSolid{Color{Rgb{0xFF, 0, 0}}}}));
  EXPECT_FALSE(shape("<a:effectLst><a:glow/></a:effectLst>").shadow);
  EXPECT_TRUE(shape_format_is_empty(shape("<a:xfrm/>")));
  EXPECT_EQ(read_shape_format_opt(nullptr), std::nullopt);
}

TEST(ChartFormats, TextFormats) {
  auto text = [](std::string_view inner) { return read_text_format(el("<c:txPr>" + std::string(inner) + "</c:txPr>")); };
  TextFormat f = *text(
      "<a:bodyPr rot=\"-5400000\"/><a:p><a:pPr><a:defRPr sz=\"1800\" b=\"1\"><a:latin typeface=\"+mn-lt\"/>"
      "</a:defRPr></a:pPr><a:r><a:rPr i=\"0\" b=\"x\"><a:latin typeface=\"Arial\"/></a:rPr><a:t>x</a:t></a:r></a:p>");
  EXPECT_EQ(f.rotation, -90);
  EXPECT_EQ(f.size, 18);
  EXPECT_EQ(f.bold, true);
  EXPECT_EQ(f.italic, false);
  EXPECT_EQ(f.font, "Arial");
  EXPECT_EQ(text("<a:bodyPr rot=\"5400001\"/><a:p><a:pPr/></a:p>"), std::nullopt);
  EXPECT_EQ(text("<a:bodyPr rot=\"0\"/><a:p><a:endParaRPr sz=\"1000\"/></a:p>"), std::nullopt);
  EXPECT_EQ(text("<a:bodyPr rot=\"90000\"/>")->rotation, 2);    // 1.5 degrees, half away from zero
  EXPECT_EQ(text("<a:bodyPr rot=\"-90000\"/>")->rotation, -2);
  EXPECT_EQ(text("<a:p><a:pPr><a:defRPr sz=\"0\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill></a:defRPr>"
                 "</a:pPr></a:p><a:p><a:pPr><a:defRPr sz=\"1400\"/></a:pPr></a:p>"),
            (TextFormat{std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        Color{ColorTheme{ThemeColorSlot::dark1, 0}}, std::nullopt}));
  EXPECT_EQ(text("<a:p><a:pPr><a:defRPr sz=\"1050\"/></a:pPr></a:p>")->size, 10.5);
}

TEST(ChartFormats, NumberFormats) {
  auto nf = [](std::string_view inner) { return read_number_format(el("<c:valAx>" + std::string(inner) + "</c:valAx>")); };
  EXPECT_EQ(nf("<c:numFmt formatCode=\"0.0%\" sourceLinked=\"1\"/>"), std::nullopt);
  EXPECT_EQ(nf("<c:numFmt formatCode=\"0.0%\" sourceLinked=\"0\"/>"), "0.0%");
  EXPECT_EQ(nf("<c:numFmt formatCode=\"0.0%\"/>"), "0.0%");
  EXPECT_EQ(nf("<c:numFmt formatCode=\"0.0%\" sourceLinked=\"maybe\"/>"), "0.0%");
  EXPECT_EQ(nf("<c:numFmt sourceLinked=\"0\"/><c:numFmt formatCode=\"0\"/>"), std::nullopt);
  EXPECT_EQ(nf(""), std::nullopt);
}

TEST(ChartFormats, ManualLayouts) {
  auto layout = [](std::string_view inner) {
    return read_manual_layout(el("<c:layout><c:manualLayout>" + std::string(inner) + "</c:manualLayout></c:layout>"));
  };
  const std::string edge = "<c:xMode val=\"edge\"/><c:yMode val=\"edge\"/>";
  EXPECT_EQ(layout(edge + "<c:x val=\"1.5\"/><c:y val=\"-0.2\"/>"), (ManualLayout{1, 0, std::nullopt, std::nullopt}));
  EXPECT_EQ(layout("<c:xMode val=\"factor\"/><c:yMode val=\"edge\"/><c:x val=\"0.1\"/><c:y val=\"0.1\"/>"), std::nullopt);
  EXPECT_EQ(layout("<c:yMode val=\"edge\"/><c:x val=\"0.1\"/><c:y val=\"0.1\"/>"), std::nullopt);
  EXPECT_EQ(layout(edge + "<c:wMode val=\"factor\"/><c:x val=\" 0.25 \"/><c:y val=\"+0.5\"/><c:w val=\"0.5\"/>"
                   "<c:h val=\"2\"/>"),
            (ManualLayout{0.25, 0.5, std::nullopt, 1}));
  EXPECT_EQ(layout(edge + "<c:x val=\"0.1\"/>"), std::nullopt);
  EXPECT_EQ(read_manual_layout(el("<c:layout/>")), std::nullopt);
}

// Every float of a format that reads "NaN", "INF" or 1e999 is left unset.
TEST(ChartFormats, NonFiniteLayoutValuesAreIgnored) {
  for (std::string_view bad : {"NaN", "nan", "INF", "-inf", "1e999", "-1e999", "infinity", "+-1", "0x10"}) {
    const std::string b(bad);
    const std::string edge = "<c:xMode val=\"edge\"/><c:yMode val=\"edge\"/>";
    auto layout = [&](std::string_view inner) {
      return read_manual_layout(el("<c:layout><c:manualLayout>" + edge + std::string(inner) + "</c:manualLayout></c:layout>"));
    };
    EXPECT_EQ(layout("<c:x val=\"" + b + "\"/><c:y val=\"0\"/>"), std::nullopt) << bad;
    EXPECT_EQ(layout("<c:x val=\"0\"/><c:y val=\"" + b + "\"/>"), std::nullopt) << bad;
    EXPECT_EQ(layout("<c:x val=\"0\"/><c:y val=\"0\"/><c:w val=\"" + b + "\"/><c:h val=\"" + b + "\"/>"),
              (ManualLayout{0, 0, std::nullopt, std::nullopt}))
        << bad;
  }
}

}  // namespace
}  // namespace dravo::ooxml
