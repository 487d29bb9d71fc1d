#include "pptx/text/text_read.hpp"

#include <gtest/gtest.h>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using V = std::vector<std::string>;

constexpr std::string_view kNs =
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

TextBody body_of(std::string_view inner, WarningSink& sink, BodyProps start = {}) {
  DrawingReadContext ctx{sink};
  std::string xml = "<p:txBody xmlns:p=\"p\"" + std::string(kNs) + ">" + std::string(inner) + "</p:txBody>";
  return read_text_body(parse_xml(xml), start, ctx);
}

BodyProps body_pr(std::string_view xml, WarningSink& sink, BodyProps start = {}) {
  DrawingReadContext ctx{sink};
  read_body_props(parse_xml(xml), start, ctx);
  return start;
}

TEST(ReadBodyProps, AttributesAndAutofit) {
  struct Case {
    const char* xml;
    BodyProps (*want)();
    V codes;
  } cases[] = {
      {R"(<a:bodyPr numCol="0"/>)", [] { return BodyProps{}; }, {}},
      {R"(<a:bodyPr numCol="40" spcCol="-5"/>)", [] { BodyProps b; b.columns = 16; return b; }, {}},
      {R"(<a:bodyPr numCol="3" spcCol="12700"/>)",
       [] { BodyProps b; b.columns = 3; b.column_spacing = 12700; return b; }, {}},
      {R"(<a:bodyPr><a:normAutofit fontScale="500"/></a:bodyPr>)",
       [] { BodyProps b; b.autofit = Autofit::shrink; b.font_scale = 1000; return b; }, {}},
      {R"(<a:bodyPr><a:normAutofit fontScale="62.5%" lnSpcReduction="150000"/></a:bodyPr>)",
       [] { BodyProps b; b.autofit = Autofit::shrink; b.font_scale = 62500; b.line_reduction = 100000; return b; }, {}},
      {R"(<a:bodyPr><a:normAutofit/></a:bodyPr>)", [] { BodyProps b; b.autofit = Autofit::shrink; return b; }, {}},
      {R"(<a:bodyPr wrap="none" lIns="-7" tIns="1" rIns="2" bIns="3" anchor="b" vert="mongolianVert"><a:spAutoFit/></a:bodyPr>)",
       [] {
         BodyProps b;
         b.wrap = false;
         b.insets = {-7, 1, 2, 3};
         b.anchor = TextAnchor::bottom;
         b.vert = TextVert::rotate270;
         b.autofit = Autofit::resize;
         return b;
       }, {}},
      {R"(<a:bodyPr anchor="just" vert="sideways" rot="60000"><a:scene3d/><a:sp3d/><a:prstTxWarp/></a:bodyPr>)",
       [] { return BodyProps{}; },
       {"pptx.text.anchor", "pptx.text.direction", "pptx.text.rotation", "pptx.text.threeD x2", "pptx.text.warp"}},
      {R"(<a:bodyPr rot="0" rtlCol="1" wrap="other"/>)", [] { return BodyProps{}; }, {}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(body_pr(c.xml, sink), c.want()) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
}

TEST(ReadBodyProps, AnUnknownAnchorKeepsTheInheritedOne) {
  WarningSink sink;
  BodyProps start;
  start.anchor = TextAnchor::bottom;
  EXPECT_EQ(body_pr(R"(<a:bodyPr anchor="dist"/>)", sink, start).anchor, TextAnchor::bottom);
  ASSERT_EQ(sink.warnings.size(), 1u);
  EXPECT_EQ(sink.warnings[0].params.at("value"), "dist");
}

TEST(ParseTextPercent, IntegersAndPercentTexts) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> want;
  } cases[] = {{"62500", 62500}, {"62.5%", 62500}, {" 62.5 %", 62500}, {"+12", 12}, {"-3", 0},
               {"-1%", 0},       {"1e3", std::nullopt}, {"abc%", std::nullopt}, {"", std::nullopt},
               {"99999999999%", 4294967295u}, {"0.0005%", 1}};
  for (const auto& c : cases) EXPECT_EQ(parse_text_percent(c.text), c.want) << c.text;
}

TEST(ReadTextBody, RunsMergeWhenPropertiesAndLinksAgree) {
  struct Case {
    const char* p;
    std::vector<std::string> texts;
  } cases[] = {
      {R"(<a:r><a:rPr sz="1800"/><a:t>Hel</a:t></a:r><a:r><a:rPr sz="1800"/><a:t>lo</a:t></a:r>)", {"Hello"}},
      {R"(<a:r><a:rPr sz="1800"/><a:t>Hel</a:t></a:r><a:r><a:rPr sz="2000"/><a:t>lo</a:t></a:r>)", {"Hel", "lo"}},
      {R"(<a:r><a:t>A</a:t></a:r><a:br/><a:r><a:t>B</a:t></a:r>)", {"A\nB"}},
      {R"(<a:r><a:t>A</a:t></a:r><a:r><a:rPr b="1"/></a:r><a:r><a:t>B</a:t></a:r>)", {"AB"}},
      {R"(<a:fld type="slidenum"><a:t></a:t></a:fld><a:r><a:t>x</a:t></a:r>)", {"", "x"}},
      {R"(<a:r><a:t>x</a:t></a:r><a:fld type="slidenum"><a:t>1</a:t></a:fld><a:fld type="slidenum"/>)", {"x", "1", ""}},
      {R"(<a:r><a:t xml:space="preserve"> a  b </a:t></a:r>)", {" a  b "}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    TextBody body = body_of(std::string("<a:p>") + c.p + "</a:p>", sink);
    ASSERT_EQ(body.paragraphs.size(), 1u) << c.p;
    std::vector<std::string> texts;
    for (const TextRun& r : body.paragraphs[0].runs) texts.push_back(r.text);
    EXPECT_EQ(texts, c.texts) << c.p;
  }
}

TEST(ReadTextBody, ALinkedRunIsNotMergedWithAPlainOne) {
  WarningSink sink;
  TextBody body = body_of(
      R"(<a:p><a:r><a:t>a</a:t></a:r><a:r><a:rPr><a:hlinkClick r:id="rId3"/></a:rPr><a:t>b</a:t></a:r>)"
      R"(<a:r><a:rPr><a:hlinkClick r:id="rId3"/></a:rPr><a:t>c</a:t></a:r></a:p>)",
      sink);
  const auto& runs = body.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].hyperlink);
  ASSERT_TRUE(runs[1].hyperlink);
  EXPECT_EQ(runs[1].text, "bc");
}

TEST(ReadTextBody, FieldsKeepTheirKindAndEmptyText) {
  WarningSink sink;
  TextBody body = body_of(R"(<a:p><a:fld id="{x}" type="datetime4"><a:rPr sz="900"/></a:fld><a:fld/></a:p>)", sink);
  const auto& runs = body.paragraphs.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].field, TextField{FieldDateTime{4}});
  EXPECT_EQ(runs[0].props.size, 900u);
  EXPECT_EQ(runs[1].field, TextField{FieldOther{""}});
}

TEST(ReadTextBody, ParagraphChildrenAndBodyLevelWarnings) {
  WarningSink sink;
  TextBody body = body_of(
      R"(<a:bodyPr anchor="ctr"/><a:lstStyle><a:lvl1pPr/></a:lstStyle><a:lstStyle/>)"
      R"(<a:p><a:r><a:t>x</a:t></a:r><mc:AlternateContent xmlns:mc="m"><mc:Choice/></mc:AlternateContent>)"
      R"(<a14:m xmlns:a14="q"/><a:endParaRPr sz="1"/><a:extLst/></a:p><a:p/>)"
      R"(<a:p><mc:AlternateContent xmlns:mc="m"/></a:p><a:other/>)",
      sink);
  EXPECT_EQ(body.props.anchor, TextAnchor::middle);
  ASSERT_EQ(body.paragraphs.size(), 3u);
  EXPECT_EQ(body.paragraphs[0].runs.size(), 1u);
  EXPECT_TRUE(body.paragraphs[1].runs.empty());
  EXPECT_EQ(codes(sink), (V{"pptx.text.listStyles", "pptx.text.equations x2", "pptx.text.contentDropped"}));
  EXPECT_EQ(sink.warnings[2].params.at("name"), "a14:m");
}

TEST(ReadTextBody, ABodyWithoutParagraphsHasNone) {
  WarningSink sink;
  BodyProps start;
  start.anchor = TextAnchor::bottom;
  TextBody body = body_of("<a:bodyPr/>", sink, start);
  EXPECT_TRUE(body.paragraphs.empty());
  EXPECT_EQ(body.props.anchor, TextAnchor::bottom);
}

TextParagraphProps ppr(std::string_view xml, WarningSink& sink) {
  DrawingReadContext ctx{sink};
  return read_paragraph_props(parse_xml(xml), ctx);
}

TEST(ReadParagraphProps, BulletsLevelsAlignmentAndSpacing) {
  struct Case {
    const char* xml;
    TextParagraphProps (*want)();
    V codes;
  } cases[] = {
      {R"(<a:pPr marL="685800" indent="-228600" lvl="1"><a:buFont typeface="Arial"/><a:buChar/></a:pPr>)",
       [] { TextParagraphProps p; p.level = 1; p.bullet.emplace(std::in_place_index<1>, "\xE2\x80\xA2"); return p; }, {}},
      {R"(<a:pPr lvl="12" algn="dist"><a:buChar char=""/></a:pPr>)",
       [] {
         TextParagraphProps p;
         p.level = 8;
         p.alignment = Alignment::justify;
         p.bullet.emplace(std::in_place_index<1>);
         return p;
       }, {"pptx.paragraph.alignment"}},
      {R"(<a:pPr><a:buAutoNum type="hebrew2Minus" startAt="3"/></a:pPr>)",
       [] { TextParagraphProps p; p.bullet.emplace(std::in_place_index<2>, AutoNumScheme::arabicPeriod); return p; },
       {"pptx.bullet.startAt", "pptx.bullet.scheme"}},
      {R"(<a:pPr><a:buAutoNum type="romanUcPeriod" startAt="1"/></a:pPr>)",
       [] { TextParagraphProps p; p.bullet.emplace(std::in_place_index<2>, AutoNumScheme::romanUcPeriod); return p; }, {}},
      {R"(<a:pPr algn="r" rtl="1"><a:buBlip/><a:buNone/><a:tabLst><a:tab/></a:tabLst><a:tabLst/><a:foo/></a:pPr>)",
       [] { TextParagraphProps p; p.alignment = Alignment::right; p.bullet.emplace(std::in_place_index<0>); return p; },
       {"pptx.paragraph.rtl", "pptx.bullet.picture", "pptx.paragraph.tabs", "pptx.paragraph.propertyDropped"}},
      {R"(<a:pPr><a:lnSpc><a:spcPct val="90%"/></a:lnSpc><a:spcBef><a:spcPts val="600"/></a:spcBef>)"
       R"(<a:spcAft><a:spcPct val="x"/><a:spcPts val="5"/></a:spcAft></a:pPr>)",
       [] {
         TextParagraphProps p;
         p.line_spacing.emplace(std::in_place_index<0>, SpacingPercent{90000});
         p.spacing_before.emplace(std::in_place_index<1>, SpacingPoints{600});
         return p;
       }, {}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(ppr(c.xml, sink), c.want()) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
}

// A bullet of a symbol font reads as the character it draws there; in any
// other font, or as a private-use code of the font, it is as written.
TEST(ReadParagraphProps, SymbolFontBulletsReadAsWhatTheyDraw) {
  const std::pair<const char*, const char*> cases[] = {
      {"<a:buFont typeface=\"Wingdings\"/><a:buChar char=\"l\"/>", "\xE2\x97\x8F"},  // l: black circle
      {"<a:buFont typeface=\"Wingdings\" pitchFamily=\"2\"/><a:buChar char=\"\xC2\xA7\"/>", "\xE2\x96\xAA"},  // section sign: small square
      {"<a:buFont typeface=\"wingdings\"/><a:buChar char=\"\xC3\x98\"/>", "\xE2\x9E\xA2"},  // O stroke: arrowhead
      {"<a:buFont typeface=\"Wingdings\"/><a:buChar char=\"\xEF\x82\xA7\"/>", "\xE2\x96\xAA"},  // U+F0A7: small square
      {"<a:buFont typeface=\"Symbol\"/><a:buChar char=\"\xC2\xB7\"/>", "\xE2\x80\xA2"},  // middle dot: bullet
      {"<a:buFont typeface=\"Symbol\"/><a:buChar char=\"a\"/>", "\xCE\xB1"},  // a: alpha
      {"<a:buChar char=\"l\"/><a:buFont typeface=\"Wingdings\"/>", "\xE2\x97\x8F"},
      // The other symbol fonts, with the codes decks use as bullets.
      {"<a:buFont typeface=\"Wingdings 3\"/><a:buChar char=\"\xEF\x81\xBD\"/>", "\xF0\x9F\x9E\x82"},  // U+F07D: right triangle
      {"<a:buFont typeface=\"wingdings 3\"/><a:buChar char=\"u\"/>", "\xE2\x96\xB6"},  // u: black right-pointing triangle
      {"<a:buFont typeface=\"Wingdings 3\"/><a:buChar char=\"p\"/>", "\xE2\x96\xB2"},  // p: black up-pointing triangle
      {"<a:buFont typeface=\"Wingdings 2\"/><a:buChar char=\"\xEF\x82\x97\"/>", "\xE2\xA6\x81"},  // U+F097: spot
      {"<a:buFont typeface=\"Wingdings 2\"/><a:buChar char=\"\xEF\x82\x98\"/>", "\xE2\x97\x8F"},  // U+F098: black circle
      {"<a:buFont typeface=\"Wingdings 2\"/><a:buChar char=\"P\"/>", "\xF0\x9F\x97\xB8"},  // P: check mark
      {"<a:buFont typeface=\"Webdings\"/><a:buChar char=\"a\"/>", "\xE2\x9C\x94"},  // a: heavy check mark
      {"<a:buFont typeface=\"Webdings\"/><a:buChar char=\"4\"/>", "\xE2\x8F\xB5"},  // 4: play
      {"<a:buFont typeface=\"Wingdings 3\"/><a:buChar char=\"\xEF\x81\xBF\"/>", "\xEF\x81\xBF"},  // U+F07F: no picture there
      {"<a:buFont typeface=\"Wingdings 4\"/><a:buChar char=\"u\"/>", "u"},
      {"<a:buFont typeface=\"Arial\"/><a:buChar char=\"l\"/>", "l"},
      {"<a:buChar char=\"l\"/>", "l"},
  };

  for (const auto& [inner, want] : cases) {
    WarningSink sink;
    const std::string xml = std::string("<a:pPr>") + inner + "</a:pPr>";
    TextParagraphProps p = ppr(xml, sink);
    ASSERT_TRUE(p.bullet) << xml;
    EXPECT_EQ(std::get<std::string>(*p.bullet), want) << xml;
    EXPECT_TRUE(codes(sink).empty()) << xml;
  }
}

RunProperties rpr(std::string_view xml, WarningSink& sink) {
  DrawingReadContext ctx{sink};
  return read_run_props(parse_xml(xml), ctx);
}

TEST(ReadRunProps, UnderlineValues) {
  struct Case {
    const char* u;
    Underline want;
  } cases[] = {{"none", Underline::none},         {"words", Underline::words},
               {"dbl", Underline::double_},       {"dottedHeavy", Underline::dotted},
               {"wavyDbl", Underline::wavy},      {"dash", Underline::dashed},
               {"dashLongHeavy", Underline::dashed}, {"dotDash", Underline::dashed},
               {"dotDas", Underline::single},     {"dotDotDash", Underline::dashed},
               {"dotDotDas", Underline::single},  {"sng", Underline::single},
               {"heavy", Underline::single}};
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(rpr(std::string("<a:rPr u=\"") + c.u + "\"/>", sink).underline, c.want) << c.u;
  }
}

TEST(ReadRunProps, AttributesOfARun) {
  struct Case {
    const char* xml;
    RunProperties (*want)();
    V codes;
  } cases[] = {
      {R"(<a:rPr sz="1800" b="1" i="off" strike="dblStrike" baseline="-25000" lang="de-DE"/>)",
       [] {
         RunProperties r;
         r.size = 1800;
         r.bold = true;
         r.italic = false;
         r.strike = true;
         r.vertical_align = VerticalAlign::subscript;
         return r;
       }, {}},
      {R"(<a:rPr strike="noStrike" baseline="0" b="yes" cap="none" spc="0"/>)",
       [] {
         RunProperties r;
         r.strike = false;
         r.vertical_align = VerticalAlign::baseline;
         return r;
       }, {}},
      {R"(<a:rPr strike="sngStrike" baseline="30000" cap="small" spc="-10"/>)",
       [] {
         RunProperties r;
         r.strike = true;
         r.vertical_align = VerticalAlign::superscript;
         return r;
       }, {"pptx.run.caps", "pptx.run.spacing"}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(rpr(c.xml, sink), c.want()) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
}

TEST(ReadRunProps, ChildrenOfARun) {
  WarningSink sink;
  RunProperties r = rpr(
      R"(<a:rPr><a:ln/><a:noFill/><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)"
      R"(<a:highlight><a:srgbClr val="00FF00"/></a:highlight><a:effectLst/><a:effectLst><a:glow/></a:effectLst>)"
      R"(<a:hlinkMouseOver/><a:latin typeface="+mn-ea"/><a:ea typeface="x"/><a:blipFill/></a:rPr>)",
      sink);
  EXPECT_EQ(r.color, (Color{Rgb{0xFF, 0, 0}}));
  EXPECT_EQ(r.highlight, (Color{Rgb{0, 0xFF, 0}}));
  EXPECT_EQ(r.font, FontFace{ThemeFontSlot::minorEastAsian});
  EXPECT_EQ(codes(sink), (V{"pptx.run.outline", "pptx.run.noFill", "pptx.run.effects", "pptx.run.mouseOver",
                            "pptx.run.propertyDropped"}));
}

TEST(ReadRunProps, ThemeFontTokensAndAnEmptyTypefaceUnsets) {
  struct Case {
    const char* xml;
    std::optional<FontFace> want;
  } cases[] = {
      {R"(<a:rPr><a:latin typeface="+mj-lt"/></a:rPr>)", FontFace{ThemeFontSlot::majorLatin}},
      {R"(<a:rPr><a:latin typeface="+mn-lt"/></a:rPr>)", FontFace{ThemeFontSlot::minorLatin}},
      {R"(<a:rPr><a:latin typeface="+mj-ea"/></a:rPr>)", FontFace{ThemeFontSlot::majorEastAsian}},
      {R"(<a:rPr><a:latin typeface="+mj-cs"/></a:rPr>)", FontFace{ThemeFontSlot::majorComplexScript}},
      {R"(<a:rPr><a:latin typeface="+mn-cs"/></a:rPr>)", FontFace{ThemeFontSlot::minorComplexScript}},
      {R"(<a:rPr><a:latin typeface="Calibri"/></a:rPr>)", FontFace{std::string("Calibri")}},
      {R"(<a:rPr><a:latin typeface="Calibri"/><a:latin typeface=""/></a:rPr>)", std::nullopt},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(rpr(c.xml, sink).font, c.want) << c.xml;
  }
}

TEST(ReadRunProps, AGradientGivesItsFirstStopColour) {
  WarningSink sink;
  RunProperties r = rpr(
      R"(<a:rPr><a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="0000FF"/></a:gs>)"
      R"(<a:gs pos="1"><a:srgbClr val="FF0000"/></a:gs></a:gsLst></a:gradFill></a:rPr>)",
      sink);
  EXPECT_EQ(r.color, (Color{Rgb{0, 0, 0xFF}}));
  EXPECT_EQ(codes(sink), V{"pptx.run.gradient"});
}

}  // namespace
}  // namespace dravo::pptx
