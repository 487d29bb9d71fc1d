#include "pptx/master_pieces/master_pieces_read.hpp"

#include <gtest/gtest.h>

#include "model/design/default_text_style.hpp"
#include "ooxml/package/part_name.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using V = std::vector<std::string>;

TEST(PlaceholderKindFromType, TheTypeTable) {
  using K = PlaceholderKind;
  struct Case {
    const char* type;
    bool title_flag;
    std::optional<K> want;
  } cases[] = {
      {"title", false, K::title},     {"ctrTitle", false, K::title},    {"ctrTitle", true, K::centeredTitle},
      {"title", true, K::centeredTitle}, {"subTitle", false, K::subtitle}, {"obj", false, K::body},
      {"dgm", false, K::body},        {"clipArt", true, K::body},       {"pic", false, K::picture},
      {"chart", false, K::chart},     {"tbl", false, K::table},         {"dt", false, K::dateTime},
      {"ftr", false, K::footer},      {"sldNum", false, K::slideNumber}, {"hdr", false, std::nullopt},
      {"sldImg", false, std::nullopt}, {"Title", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(placeholder_kind_from_type(c.type, c.title_flag), c.want) << c.type;
}

TEST(ReadPlaceholderBodyProps, VerticalDirectionsBecomeTheFlag) {
  struct Case {
    const char* body;
    bool vertical_in;
    bool vertical_out;
    TextAnchor anchor;
  } cases[] = {
      {R"(<p:txBody><a:bodyPr vert="vert270" anchor="b"/></p:txBody>)", false, true, TextAnchor::bottom},
      {R"(<p:txBody><a:bodyPr vert="horz"/></p:txBody>)", true, true, TextAnchor::middle},
      {R"(<p:txBody><a:bodyPr vert="horz"/></p:txBody>)", false, false, TextAnchor::middle},
      {R"(<p:txBody><a:bodyPr vert="bogus"/></p:txBody>)", false, true, TextAnchor::middle},
      {R"(<p:txBody/>)", true, true, TextAnchor::middle},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    DrawingReadContext ctx{sink};
    BodyProps defaults;
    defaults.anchor = TextAnchor::middle;
    auto xml = parse_xml(c.body);
    auto [body, vertical] = read_placeholder_body_props(&xml, defaults, c.vertical_in, ctx);
    EXPECT_EQ(vertical, c.vertical_out) << c.body;
    EXPECT_EQ(body.vert, TextVert::horizontal) << c.body;
    EXPECT_EQ(body.anchor, c.anchor) << c.body;
    EXPECT_TRUE(sink.warnings.empty()) << c.body;
  }
  WarningSink sink;
  DrawingReadContext ctx{sink};
  EXPECT_EQ(read_placeholder_body_props(nullptr, BodyProps{}, true, ctx), (std::pair{BodyProps{}, true}));
}

TEST(ReadListStyle, LevelOneAndTheLevelsAfterIt) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  auto body = parse_xml(
      R"(<p:txBody><a:lstStyle><a:lvl1pPr marL="12" indent="-3" algn="ctr"><a:defRPr sz="1400"/></a:lvl1pPr>)"
      R"(<a:lvl3pPr marL="x"><a:buNone/></a:lvl3pPr></a:lstStyle></p:txBody>)");
  LevelStyle one = read_list_style_level1(&body, ctx);
  EXPECT_EQ(one.margin_left, 12);
  EXPECT_EQ(one.indent, -3);
  EXPECT_EQ(one.paragraph.alignment, Alignment::center);
  EXPECT_EQ(one.run.size, 1400u);
  auto levels = read_list_style_levels(&body, ctx);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0], LevelStyle{});
  EXPECT_EQ(levels[1].paragraph.bullet, Bullet{BulletNone{}});
  EXPECT_EQ(levels[1].margin_left, std::nullopt);

  auto only_first = parse_xml(R"(<p:txBody><a:lstStyle><a:lvl1pPr/></a:lstStyle></p:txBody>)");
  EXPECT_TRUE(read_list_style_levels(&only_first, ctx).empty());
  EXPECT_EQ(read_list_style_level1(nullptr, ctx), LevelStyle{});
}

TEST(ReadTextStyles, MissingLevelsRepeatTheOneBefore) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  auto xml = parse_xml(
      R"(<p:txStyles><p:bodyStyle><a:lvl1pPr marL="1"><a:defRPr sz="3000"/></a:lvl1pPr>)"
      R"(<a:lvl3pPr marL="3"/></p:bodyStyle><p:otherStyle/></p:txStyles>)");
  TextStyles s = read_text_styles(&xml, ctx);
  TextStyles d = default_text_style();
  EXPECT_EQ(s.title, d.title);
  ASSERT_EQ(s.body.size(), 9u);
  EXPECT_EQ(s.body[0].margin_left, 1);
  EXPECT_EQ(s.body[0].run.size, 3000u);
  EXPECT_EQ(s.body[1], s.body[0]);
  EXPECT_EQ(s.body[2].margin_left, 3);
  for (std::size_t i = 3; i < 9; ++i) EXPECT_EQ(s.body[i], s.body[2]) << i;
  ASSERT_EQ(s.other.size(), 9u);
  for (const LevelStyle& l : s.other) EXPECT_EQ(l, d.other[0]);
  EXPECT_EQ(read_text_styles(nullptr, ctx), d);
  EXPECT_EQ(read_level_style_list(&xml, {}, ctx), std::vector<LevelStyle>(9));
}

TEST(ReadColorMap, SlotsAndDefaults) {
  struct Case {
    const char* xml;
    ColorMap want;
  } cases[] = {
      {R"(<p:clrMap bg1="dk1" tx1="lt1"/>)",
       {ThemeColorSlot::dark1, ThemeColorSlot::light1, ThemeColorSlot::light2, ThemeColorSlot::dark2}},
      {R"(<p:clrMap bg1="accent6" tx1="folHlink" bg2="hlink" tx2="DK2"/>)",
       {ThemeColorSlot::accent6, ThemeColorSlot::followedHyperlink, ThemeColorSlot::hyperlink, ThemeColorSlot::dark2}},
      {R"(<p:clrMap bg1="tx2" tx1="bg2" bg2="tx1" tx2="bg1"/>)",
       {ThemeColorSlot::dark2, ThemeColorSlot::light2, ThemeColorSlot::dark1, ThemeColorSlot::light1}},
  };
  for (const auto& c : cases) {
    auto xml = parse_xml(c.xml);
    EXPECT_EQ(read_color_map(&xml), c.want) << c.xml;
  }
  EXPECT_EQ(read_color_map(nullptr), ColorMap{});
}

TEST(ReadMasterHeaderFooter, SwitchesAndSources) {
  using K = PlaceholderKind;
  struct Case {
    const char* hf;  // null: no p:hf
    std::vector<HeaderFooterSource> sources;
    bool title_hides;
    HeaderFooter want;
  } cases[] = {
      {R"(<p:hf ftr="0"/>)",
       {{"x", K::dateTime, TextField{FieldOther{"t"}}}, {"", K::dateTime, TextField{FieldDateTime{4}}},
        {"foot", K::footer, std::nullopt}},
       false, {HfDateAuto{4}, std::nullopt, true, false}},
      {R"(<p:hf/>)", {}, false, {HfDateAuto{1}, std::string(), true, false}},
      {R"(<p:hf sldNum="off"/>)",
       {{"", K::dateTime, std::nullopt}, {"19 Dec", K::dateTime, std::nullopt}, {"", K::footer, std::nullopt},
        {"mine", K::footer, std::nullopt}},
       true, {HfDateFixed{"19 Dec"}, std::string("mine"), false, true}},
      {R"(<p:hf dt="0" ftr="false" sldNum="0"/>)", {}, true, {HfDateOff{}, std::nullopt, false, false}},
      {nullptr, {{"x", K::footer, std::nullopt}}, true, {HfDateOff{}, std::nullopt, false, false}},
  };
  for (const auto& c : cases) {
    std::optional<ooxml::XmlElement> hf;
    if (c.hf) hf = parse_xml(c.hf);
    EXPECT_EQ(read_master_header_footer(hf ? &*hf : nullptr, c.sources, c.title_hides), c.want)
        << (c.hf ? c.hf : "none");
  }
  auto hf = parse_xml(R"(<p:hf dt="yes" ftr="1"/>)");
  EXPECT_EQ(read_hf_flags(&hf), (HfFlags{true, true, true}));
  EXPECT_EQ(read_hf_flags(nullptr), HfFlags{});
}

std::optional<Background> background(std::string_view xml, WarningSink& sink) {
  DrawingReadContext ctx{sink};
  return read_background_props(parse_xml(xml), ctx);
}

TEST(ReadBackgroundProps, StyleReferencesFillsAndPatterns) {
  struct Case {
    const char* xml;
    std::optional<Background> want;
    V codes;
  } cases[] = {
      {R"(<p:bg><p:bgRef idx="1003"><a:schemeClr val="accent2"/></p:bgRef></p:bg>)",
       Background{BackgroundStyle{1003, Color{ColorTheme{ThemeColorSlot::accent2, 0}}}}, {}},
      {R"(<p:bg><p:bgRef idx="x"><a:srgbClr val="010203"/></p:bgRef></p:bg>)",
       Background{BackgroundStyle{1001, Color{Rgb{1, 2, 3}}}}, {}},
      {R"(<p:bg><p:bgRef idx="1001"/></p:bg>)", std::nullopt, {}},
      {R"(<p:bg/>)", std::nullopt, {}},
      {R"(<p:bg><p:bgPr><a:solidFill><a:srgbClr val="010203"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>)",
       Background{Fill{Color{Rgb{1, 2, 3}}}}, {}},
      {R"(<p:bg><p:bgPr><a:effectLst/></p:bgPr></p:bg>)", std::nullopt, {}},
      {R"(<p:bg><p:bgPr><a:pattFill prst="weave"/></p:bgPr></p:bg>)",
       Background{PatternFill{"weave", Color{Rgb{0, 0, 0}}, Color{Rgb{0xFF, 0xFF, 0xFF}}}}, {"pptx.background.pattern"}},
      {R"(<p:bg><p:bgPr><a:pattFill><a:fgClr><a:srgbClr val="010203"/></a:fgClr><a:bgClr/></a:pattFill></p:bgPr></p:bg>)",
       Background{PatternFill{"pct5", Color{Rgb{1, 2, 3}}, Color{Rgb{0xFF, 0xFF, 0xFF}}}}, {}},
      {R"(<p:bg><p:bgPr><a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="FF0000"/></a:gs></a:gsLst></a:gradFill></p:bgPr></p:bg>)",
       Background{Fill{Color{Rgb{0xFF, 0, 0}}}}, {"pptx.fill.gradient"}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(background(c.xml, sink), c.want) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
}

TEST(ReadBackgroundProps, EveryKnownPatternReadsWithoutAWarning) {
  const char* known[] = {"pct5",     "pct10",     "pct20",     "pct25",      "pct30",      "pct40",    "pct50",
                         "pct60",    "pct70",     "pct75",     "pct80",      "pct90",      "horz",     "vert",
                         "ltHorz",   "ltVert",    "dkHorz",    "dkVert",     "narHorz",    "narVert",  "dashHorz",
                         "dashVert", "cross",     "dnDiag",    "upDiag",     "ltDnDiag",   "ltUpDiag", "dkDnDiag",
                         "dkUpDiag", "wdDnDiag",  "wdUpDiag",  "dashDnDiag", "dashUpDiag", "diagCross", "smCheck",
                         "lgCheck",  "smGrid",    "lgGrid",    "dotGrid",    "smConfetti", "lgConfetti", "horzBrick",
                         "diagBrick", "solidDmnd", "openDmnd", "dotDmnd",    "plaid",      "sphere"};
  for (const char* p : known) EXPECT_TRUE(is_known_background_pattern(p)) << p;
  for (const char* p : {"trellis", "zigZag", "shingle", "wave", "weave", "divot", "Pct5", ""})
    EXPECT_FALSE(is_known_background_pattern(p)) << p;
}

TEST(ReadBackgroundProps, GradientsKeepTheTenFirstStopsByPosition) {
  std::string stops;
  for (int i = 11; i >= 0; --i)
    stops += "<a:gs pos=\"" + std::to_string(i * 8000) + "\"><a:srgbClr val=\"0000" + (i < 10 ? "0" : "") +
             std::to_string(i) + "\"><a:alpha val=\"50000\"/></a:srgbClr></a:gs>";
  WarningSink sink;
  auto bg = background("<p:bg><p:bgPr><a:gradFill><a:gsLst>" + stops + "<a:gs pos=\"5\"/>" +
                           "</a:gsLst><a:lin ang=\"5400000\"/></a:gradFill></p:bgPr></p:bg>",
                       sink);
  ASSERT_TRUE(bg);
  const auto* g = std::get_if<BgGradient>(&*bg);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->stops.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_DOUBLE_EQ(g->stops[i].pos, static_cast<double>(i) * 0.08);
    EXPECT_EQ(g->stops[i].color, (Color{Rgb{0, 0, static_cast<std::uint8_t>(i / 10 * 16 + i % 10)}}));
    EXPECT_DOUBLE_EQ(g->stops[i].transparency, 0.5);
  }
  EXPECT_EQ(g->shape, GradientShape::linear);
  EXPECT_DOUBLE_EQ(g->angle_deg, 90);

  auto path = background(
      R"(<p:bg><p:bgPr><a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="000000"/></a:gs>)"
      R"(<a:gs pos="100000"><a:srgbClr val="FFFFFF"/></a:gs></a:gsLst><a:path path="shape"/><a:lin ang="1"/></a:gradFill></p:bgPr></p:bg>)",
      sink);
  ASSERT_TRUE(path && std::holds_alternative<BgGradient>(*path));
  EXPECT_EQ(std::get<BgGradient>(*path).shape, GradientShape::shape);
  EXPECT_EQ(std::get<BgGradient>(*path).angle_deg, 0);
  EXPECT_TRUE(sink.warnings.empty());
}

TEST(CollectLayoutIdTargets, EntriesThroughTheMastersRelationships) {
  ooxml::Package pkg;
  auto master = ooxml::part_name_from_str("/ppt/slideMasters/slideMaster1.xml").value();
  ooxml::Relationships rels = {
      {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout",
       "../slideLayouts/slideLayout2.xml", ooxml::TargetMode::Internal},
      {"rId2", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout",
       "/ppt/slideLayouts/slideLayout1.xml", ooxml::TargetMode::Internal},
      {"rId3", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout",
       "http://example.org/x.xml", ooxml::TargetMode::External},
  };
  ooxml::package_rels_for_part_mut(pkg, master.str(), rels);
  auto list = parse_xml(
      R"(<p:sldLayoutIdLst xmlns:r="r"><p:sldLayoutId id="2147483649" r:id="rId2"/><p:sldLayoutId id="5" r:id="rId9"/>)"
      R"(<p:sldLayoutId r:id="rId3"/><p:other r:id="rId1"/><p:sldLayoutId id="1" r:id="rId1"/></p:sldLayoutIdLst>)");
  EXPECT_EQ(collect_layout_id_targets(&list, pkg, master.str()),
            (V{"/ppt/slideLayouts/slideLayout1.xml", "/ppt/slideLayouts/slideLayout2.xml"}));
  EXPECT_TRUE(collect_layout_id_targets(nullptr, pkg, master.str()).empty());
}

}  // namespace
}  // namespace dravo::pptx
