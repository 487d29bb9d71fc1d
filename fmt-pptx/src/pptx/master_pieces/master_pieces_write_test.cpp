/*
 * Tests the master and layout writers in two ways: by comparing the XML they produce with literal
 * text, and by reading it back with the matching readers and comparing the models. Small helpers
 * run a writer into a string, parse it and hand it to a reader. The literal checks pin attribute
 * order, omissions and defaults, which a round trip alone would not notice. For placeholders, the
 * reading side must be given the same request as the writing side, because inherited values are
 * missing from the XML.
 */
#include "pptx/master_pieces/master_pieces_write.hpp"

#include <gtest/gtest.h>

#include "model/design/default_text_style.hpp"
#include "ooxml/xml/values.hpp"
#include "model/patch/apply_patch.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;
using testing::parse_xml;
using testing::written;

TEST(WriteColorMap, TwelveAttributesAndTheReaderTakesThemBack) {
  EXPECT_EQ(written([](DrawingWriteContext& ctx) { write_color_map(ctx, ColorMap{}); }),
            R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3")"
            R"( accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)");
  // Each of the four expressions runs through 0 to 11 once, so every theme slot passes through
  // every position of the map. The first round uses 0, 11, 3 and 7, which would show two positions
  // being swapped.
  for (int a = 0; a < 12; ++a) {
    ColorMap map{static_cast<ThemeColorSlot>(a), static_cast<ThemeColorSlot>(11 - a),
                 static_cast<ThemeColorSlot>((a + 3) % 12), static_cast<ThemeColorSlot>((a + 7) % 12)};
    auto xml = parse_xml(written([&](DrawingWriteContext& ctx) { write_color_map(ctx, map); }));
    EXPECT_EQ(read_color_map(&xml), map) << a;
  }
}

// Also requires that the reader gave no warnings. EXPECT is used because the ASSERT macros return
// without a value and do not compile in a function that returns one.
TextStyles read_back_styles(const std::string& xml) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  auto el = parse_xml(xml);
  TextStyles s = read_text_styles(&el, ctx);
  EXPECT_TRUE(sink.warnings.empty());
  return s;
}

TEST(WriteTextStyles, TheDefaultAndAChangedStyleReadBack) {
  TextStyles d = default_text_style();
  std::string xml = written([&](DrawingWriteContext& ctx) { write_text_styles(ctx, d); });
  // Pins the attribute order, with algn before the fixed attributes, and shows that a title level
  // without a margin gets no marL.
  EXPECT_TRUE(xml.starts_with(
      R"(<p:txStyles><p:titleStyle><a:lvl1pPr algn="l" defTabSz="914400" rtl="0" eaLnBrk="1" latinLnBrk="0" hangingPunct="1">)"))
      << xml;
  // The other list is the one with a:defPPr. Its first level has a margin of 0, which must be
  // written and not treated as unset.
  EXPECT_NE(xml.find(R"(<p:otherStyle><a:defPPr><a:defRPr lang="en-US"/></a:defPPr><a:lvl1pPr marL="0" algn="l" defTabSz)"),
            std::string::npos);
  EXPECT_EQ(read_back_styles(xml), d);

  TextStyles changed = d;
  // Each change covers a different path: added run properties, a bullet, optionals that must stay
  // unset when read back, an empty run and a negative indent at index 8, the last level written.
  changed.body[2].run.bold = true;
  changed.body[2].run.underline = Underline::wavy;
  // The bullet's alternative is picked by its position in the variant, so reordering the
  // alternatives would change what this builds.
  changed.body[2].paragraph.bullet.emplace(std::in_place_index<2>, AutoNumScheme::alphaUcPeriod);
  changed.body[4].margin_left.reset();
  changed.title[0].paragraph.alignment.reset();
  changed.other[8].run = RunProperties{};
  changed.other[8].indent = -1;
  EXPECT_EQ(read_back_styles(written([&](DrawingWriteContext& ctx) { write_text_styles(ctx, changed); })), changed);
}

TEST(WriteTextStyles, AtMostNineLevels) {
  TextStyles s = default_text_style();
  // Indexes 9 to 11 are beyond the format's nine levels and must vanish from the output.
  s.body.resize(12, s.body.back());
  std::string xml = written([&](DrawingWriteContext& ctx) { write_text_styles(ctx, s); });
  EXPECT_NE(xml.find("<a:lvl9pPr"), std::string::npos);
  EXPECT_EQ(xml.find("<a:lvl10pPr"), std::string::npos);
}

// Writes a background and reads it back. Unlike read_back_styles it does not look at the warnings;
// a background the reader rejects shows up as an empty optional, which equals no background.
std::optional<Background> background_back(const Background& bg) {
  std::string xml = written([&](DrawingWriteContext& ctx) { write_background(ctx, bg); });
  WarningSink sink;
  DrawingReadContext ctx{sink};
  return read_background_props(parse_xml(xml), ctx);
}

TEST(WriteBackground, EveryKindReadsBack) {
  // The middle stop checks both scalings: position 0.25 is written as 25000, and transparency 0.5
  // must survive being turned into opacity and back.
  BgGradient linear{{{0, Color{Rgb{1, 2, 3}}, 0}, {0.25, Color{ColorTheme{ThemeColorSlot::accent1, 0.4}}, 0.5},
                     {1, Color{Rgb{0xFF, 0xFF, 0xFF}}, 0}},
                    45,
                    GradientShape::linear};
  BgGradient rect = linear;
  rect.shape = GradientShape::rect;
  // A path gradient has no place for an angle, so any value but 0 here would be lost on the way
  // and the comparison would fail.
  rect.angle_deg = 0;
  BgGradient shape = rect;
  shape.shape = GradientShape::shape;
  // There is no picture here because the writer gives a:noFill for one, which cannot read back as
  // a picture. The next test checks that output, and the circle gradient, as text.
  const Background cases[] = {
      Background{BackgroundStyle{1003, Color{ColorTheme{ThemeColorSlot::light2, 0}}}},
      Background{Fill{Color{Rgb{9, 8, 7}}}},
      Background{Fill{FillNone{}}},
      Background{linear},
      Background{rect},
      Background{shape},
      Background{PatternFill{"dkUpDiag", Color{Rgb{1, 1, 1}}, Color{ColorTheme{ThemeColorSlot::dark2, -0.25}}}},
  };
  for (const Background& bg : cases) EXPECT_EQ(background_back(bg), bg) << bg.index();
}

TEST(WriteBackground, AnglesPathsAndPictures) {
  // The angle of -90 must be turned into 270 degrees, and 270 times 60000 is the 16200000 expected
  // below.
  BgGradient g{{{0, Color{Rgb{0, 0, 0}}, 0}, {1, Color{Rgb{0xFF, 0xFF, 0xFF}}, 0}}, -90, GradientShape::linear};
  auto xml = [](const Background& bg) { return written([&](DrawingWriteContext& ctx) { write_background(ctx, bg); }); };
  EXPECT_NE(xml(Background{g}).find(R"(<a:lin ang="16200000" scaled="1"/><a:tileRect/></a:gradFill><a:effectLst/>)"),
            std::string::npos)
      << xml(Background{g});
  // The angle is still -90 here, so the missing a:lin further down shows that a path gradient
  // ignores it.
  g.shape = GradientShape::circle;
  std::string circle = xml(Background{g});
  EXPECT_NE(circle.find(R"(<a:path path="circle"><a:fillToRect l="50000" t="50000" r="50000" b="50000"/></a:path>)"),
            std::string::npos);
  EXPECT_EQ(circle.find("a:lin"), std::string::npos);
  EXPECT_EQ(xml(Background{PictureFill{}}), "<p:bg><p:bgPr><a:noFill/><a:effectLst/></p:bgPr></p:bg>");
}

TEST(PlaceholderPhAttrs, TypeOrientAndIndex) {
  using A = std::vector<std::pair<std::string, std::string>>;
  // The outer parentheses keep the commas inside the braces from being taken as separators between
  // macro arguments.
  EXPECT_EQ(placeholder_ph_attrs(PlaceholderKind::body, false, false, 1), (A{{"idx", "1"}}));
  EXPECT_EQ(placeholder_ph_attrs(PlaceholderKind::body, true, true, 0), (A{{"type", "body"}, {"orient", "vert"}}));
  EXPECT_EQ(placeholder_ph_attrs(PlaceholderKind::centeredTitle, false, false, 0), (A{{"type", "ctrTitle"}}));
  EXPECT_EQ(placeholder_ph_attrs(PlaceholderKind::slideNumber, false, false, 12),
            (A{{"type", "sldNum"}, {"idx", "12"}}));
}

// A plain content body with index 1 and a frame, used as the starting point of several tests. The
// transform lists x, y, width, height, rotation and the two flips.
PlaceholderDef body_placeholder() {
  PlaceholderDef p;
  p.kind = PlaceholderKind::body;
  p.idx = 1;
  p.transform = {838200, 1825625, 10515600, 4351338, 0, false, false};
  return p;
}

// Date texts reach the writer through the context, not the request, so the scope has to stay alive
// during the call. With the default argument no format has a text.
std::string sp_xml(const PlaceholderWriteRequest& req, const DateTexts& dates = {}) {
  return written([&](DrawingWriteContext& ctx) {
    DateTextsScope scope(ctx, dates);
    write_layout_placeholder(ctx, req);
  });
}

TEST(WriteLayoutPlaceholder, NamesPhAndPrompts) {
  PlaceholderWriteRequest req;
  req.placeholder = body_placeholder();
  req.id = 3;
  // The placeholder's body properties equal this reference, which is why the a:bodyPr expected
  // below is empty.
  req.reference_body = BodyProps{};
  req.write_frame = false;
  std::string xml = sp_xml(req);
  // With no prompt set, the standard text appears and p:ph has no hasCustomPrompt. The name ends
  // in 2 for shape id 3.
  EXPECT_TRUE(xml.starts_with(
      R"(<p:sp><p:nvSpPr><p:cNvPr id="3" name="Content Placeholder 2"/><p:cNvSpPr><a:spLocks noGrp="1"/></p:cNvSpPr>)"
      R"(<p:nvPr><p:ph idx="1"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/>)"
      R"(<a:p><a:r><a:rPr lang="en-US"/><a:t>Click to edit Master text styles</a:t></a:r><a:endParaRPr lang="en-US"/></a:p>)"))
      << xml;

  // The body properties still equal the reference, yet vert is written: the flag is not part of
  // that comparison. It also shows up as orient on p:ph, ahead of idx.
  req.placeholder.vertical = true;
  EXPECT_NE(sp_xml(req).find(R"(<p:ph orient="vert" idx="1"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr vert="eaVert"/>)"),
            std::string::npos);

  req.placeholder.vertical = false;
  // Levels on prompt lines need the master flag and a body placeholder together. Dropping the
  // reference also sends the body properties through the full writer.
  req.master = true;
  req.reference_body.reset();
  req.placeholder.prompt = "one\ntwo\nthree";
  xml = sp_xml(req);
  EXPECT_NE(xml.find(R"(<p:ph idx="1" hasCustomPrompt="1"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<a:p><a:r><a:rPr lang="en-US"/><a:t>one</a:t></a:r><a:endParaRPr lang="en-US"/></a:p>)"
                     R"(<a:p><a:pPr lvl="1"/><a:r><a:rPr lang="en-US"/><a:t>two</a:t></a:r><a:endParaRPr lang="en-US"/></a:p>)"
                     R"(<a:p><a:pPr lvl="2"/><a:r><a:rPr lang="en-US"/><a:t>three</a:t></a:r><a:endParaRPr lang="en-US"/></a:p>)"),
            std::string::npos)
      << xml;
  // A trailing newline starts a second, empty line. It still becomes a paragraph with its level,
  // but without a run.
  req.placeholder.prompt = "last\n";
  xml = sp_xml(req);
  EXPECT_NE(xml.find(R"(<a:p><a:pPr lvl="1"/><a:endParaRPr lang="en-US"/></a:p></p:txBody>)"), std::string::npos) << xml;
}

TEST(WriteLayoutPlaceholder, HeaderAndFooterPlaceholdersShowTheirContent) {
  PlaceholderWriteRequest req;
  req.reference_body = BodyProps{};
  // Set for every case below, to show that these kinds neither write a prompt nor claim to have a
  // custom one.
  req.placeholder.prompt = "ignored";
  struct Case {
    PlaceholderKind kind;
    HeaderFooter hf;
    const char* want;
  } cases[] = {
      {PlaceholderKind::footer, {HfDateOff{}, std::string("Foot"), false, false},
       R"(<a:p><a:r><a:rPr lang="en-US"/><a:t>Foot</a:t></a:r><a:endParaRPr lang="en-US"/></a:p>)"},
      {PlaceholderKind::footer, {HfDateOff{}, std::string(), false, false}, R"(<a:p><a:endParaRPr lang="en-US"/></a:p>)"},
      {PlaceholderKind::dateTime, {HfDateOff{}, std::nullopt, false, false},
       R"(<a:p><a:fld id="{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}" type="datetimeFigureOut"><a:rPr lang="en-US"/><a:t></a:t></a:fld>)"},
      {PlaceholderKind::dateTime, {HfDateAuto{4}, std::nullopt, false, false},
       R"(type="datetime4"><a:rPr lang="en-US"/><a:t>19 December 2026</a:t></a:fld>)"},
      {PlaceholderKind::dateTime, {HfDateAuto{0}, std::nullopt, false, false}, R"(type="datetime"><a:rPr lang="en-US"/><a:t></a:t>)"},
      {PlaceholderKind::dateTime, {HfDateFixed{"Q4"}, std::nullopt, false, false}, R"(<a:p><a:r><a:rPr lang="en-US"/><a:t>Q4</a:t></a:r>)"},
      {PlaceholderKind::slideNumber, {},
       "<a:fld id=\"{9D3A5A06-5E21-4C21-9D1E-4F8B8A0E2C3D}\" type=\"slidenum\"><a:rPr lang=\"en-US\"/><a:t>\xE2\x80\xB9#\xE2\x80\xBA</a:t></a:fld>"},
  };
  // The request is reused, so each round must replace both the kind and the header and footer
  // values.
  for (const auto& c : cases) {
    req.placeholder.kind = c.kind;
    req.header_footer = c.hf;
    // Only format 4 is given a text. HfDateAuto{4} therefore shows the date, while HfDateAuto{0}
    // keeps its field, typed "datetime" without a number, around an empty text.
    std::string xml = sp_xml(req, {{4, "19 December 2026"}});
    EXPECT_NE(xml.find(c.want), std::string::npos) << xml;
    EXPECT_EQ(xml.find("hasCustomPrompt"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("ignored"), std::string::npos) << xml;
  }
}

// Reads a written placeholder shape back the way the layout and master
// readers do, over the same reference.
PlaceholderDef read_back(const std::string& xml, const PlaceholderWriteRequest& req, bool title_flag) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  XmlElement sp = parse_xml(xml);
  const XmlElement* ph = xml_child(*xml_child(*xml_child(sp, "nvSpPr"), "nvPr"), "ph");
  // A missing type stands for "obj", the counterpart of the writer leaving it out for a content
  // body.
  std::string type(xml_attr(*ph, "type").value_or("obj"));
  PlaceholderDef p;
  p.kind = placeholder_kind_from_type(type, title_flag).value();
  p.idx = ooxml::xml_parse_u32(xml_attr(*ph, "idx").value_or("0")).value_or(0);
  p.text_only = type == "body";
  if (const XmlElement* xfrm = xml_child(*xml_child(sp, "spPr"), "xfrm")) {
    XfrmData d = read_xfrm(*xfrm);
    // Turns the stored 60000ths of a degree back into degrees: 16200000 gives 270.
    p.transform = {d.x, d.y, d.cx, d.cy, static_cast<double>(d.rot) / 60000.0, d.flip_h, d.flip_v};
  } else {
    p.transform = req.placeholder.transform;  // the frame the writer left to the reference
  }
  const XmlElement* tx = xml_child(sp, "txBody");
  LevelStyle own = read_list_style_level1(tx, ctx);
  // A request without a reference is read over the general placeholder defaults, matching the
  // writer, which then writes the body properties in full.
  auto [body, vertical] = read_placeholder_body_props(
      tx, req.reference_body.value_or(placeholder_body_defaults()), xml_attr(*ph, "orient") == "vert", ctx);
  p.body_defaults = body;
  p.vertical = vertical;
  // Laying the shape's own values over the reference undoes the difference the writer took. The
  // reference goes first, so that the shape's own values win.
  p.run_defaults = run_props_merged(req.reference_run, own.run);
  p.paragraph_defaults = overlay_paragraph_props(req.reference_paragraph, own.paragraph);
  p.levels = read_list_style_levels(tx, ctx);
  // Without the mark, the text in the shape is the standard prompt and the model's prompt stays
  // unset. With it, the paragraphs are joined by newlines, the reverse of the writer's split.
  if (xml_attr(*ph, "hasCustomPrompt") == "1") {
    std::string prompt;
    bool first = true;
    for (const XmlElement& para : ooxml::xml_child_elements(*tx)) {
      // The text body also holds a:bodyPr and a:lstStyle, which are not lines of the prompt.
      if (para.name != "p") continue;
      if (!first) prompt += '\n';
      first = false;
      // A paragraph without a run adds nothing but keeps its newline, so empty lines survive.
      if (const XmlElement* r = xml_child(para, "r")) prompt += ooxml::xml_text(*xml_child(*r, "t"));
    }
    p.prompt = prompt;
  }
  EXPECT_TRUE(sink.warnings.empty()) << xml;
  return p;
}

TEST(WriteLayoutPlaceholder, ReadingOverTheSameReferenceGivesThePlaceholderBack) {
  TextParagraphProps ref_para;
  ref_para.alignment = Alignment::left;
  ref_para.line_spacing.emplace(std::in_place_index<0>, SpacingPercent{90000});
  RunProperties ref_run;
  ref_run.font = FontFace{ThemeFontSlot::minorLatin};
  ref_run.size = 1800;
  ref_run.color = Color{ColorTheme{ThemeColorSlot::dark1, 0}};

  PlaceholderDef p = body_placeholder();
  // The defaults start as copies of the reference and are then changed in part. Untouched values,
  // such as the line spacing and the colour, are left out of the XML and must come back through
  // the merge.
  p.paragraph_defaults = ref_para;
  p.paragraph_defaults.alignment = Alignment::center;
  p.paragraph_defaults.bullet.emplace(std::in_place_index<1>, "-");
  p.paragraph_defaults.spacing_after.emplace(std::in_place_index<1>, SpacingPoints{600});
  p.run_defaults = ref_run;
  p.run_defaults.size = 2400;
  p.run_defaults.bold = true;
  p.run_defaults.font = FontFace{ThemeFontSlot::minorEastAsian};
  p.body_defaults.anchor = TextAnchor::bottom;
  p.body_defaults.insets = {0, 1, 2, 3};
  p.body_defaults.autofit = Autofit::shrink;
  p.body_defaults.font_scale = 92500;
  p.vertical = true;
  LevelStyle third;
  third.margin_left = 5;
  third.indent = -5;
  third.paragraph.alignment = Alignment::right;
  third.paragraph.bullet.emplace(std::in_place_index<2>, AutoNumScheme::arabicParenR);
  third.run.size = 1200;
  // The list starts at level 2, so the default entry is level 2 and "third" is written as
  // a:lvl3pPr. The reader must put a default level back in the gap.
  p.levels = {LevelStyle{}, third};
  p.prompt = "Type here\nand here";

  // A layout placeholder against its master placeholder: frame moved.
  PlaceholderWriteRequest layout;
  layout.reference_paragraph = ref_para;
  layout.reference_run = ref_run;
  layout.reference_body = BodyProps{};
  layout.placeholder = p;
  layout.placeholder.transform.x += 100;
  layout.placeholder.transform.rotation_deg = 270;
  layout.placeholder.transform.flip_v = true;
  layout.id = 5;
  EXPECT_EQ(read_back(sp_xml(layout), layout, false), layout.placeholder);

  // The same on the master, with its full body properties.
  PlaceholderWriteRequest master = layout;
  // With no reference, all body properties are written, so this case can also set columns and
  // their spacing.
  master.reference_body.reset();
  master.master = true;
  master.placeholder.body_defaults.columns = 2;
  master.placeholder.body_defaults.column_spacing = 9;
  // The master now gets the standard prompt. Reading must leave the prompt unset and not take that
  // text for a custom one.
  master.placeholder.prompt.reset();
  EXPECT_EQ(read_back(sp_xml(master), master, false), master.placeholder);

  // A centred title in a title layout, frame and body left to the reference.
  PlaceholderWriteRequest title;
  title.reference_body = BodyProps{};
  title.reference_body->anchor = TextAnchor::middle;
  title.placeholder.kind = PlaceholderKind::centeredTitle;
  // Equal to the reference, including its changed anchor, so a:bodyPr must come out empty and the
  // anchor must be found again through the reference.
  title.placeholder.body_defaults = *title.reference_body;
  title.placeholder.transform = {1, 2, 3, 4, 0, false, false};
  // Without a frame in the XML, read_back copies the transform from the request. The final
  // comparison therefore says nothing about the frame; the check for an empty p:spPr does.
  title.write_frame = false;
  std::string xml = sp_xml(title);
  EXPECT_NE(xml.find("<p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/>"), std::string::npos) << xml;
  EXPECT_EQ(read_back(xml, title, true), title.placeholder);
}

TEST(WriteListStyle, EmptyOwnLevelAndSkippedLevels) {
  auto xml = [](const TextParagraphProps& p, const RunProperties& r, const std::vector<LevelStyle>& levels) {
    return written([&](DrawingWriteContext& ctx) { write_list_style(ctx, p, r, levels); });
  };
  // Levels that are present but all default must not open the element.
  EXPECT_EQ(xml({}, {}, {LevelStyle{}, LevelStyle{}}), "<a:lstStyle/>");
  LevelStyle fourth;
  fourth.paragraph.alignment = Alignment::justify;
  // Index 2 is level 4. The two default levels before it leave no trace, and the empty run gives
  // no a:defRPr.
  EXPECT_EQ(xml({}, {}, {LevelStyle{}, LevelStyle{}, fourth}),
            R"(<a:lstStyle><a:lvl4pPr algn="just"></a:lvl4pPr></a:lstStyle>)");
  RunProperties r;
  // Italic set to false is not the same as unset: it switches off an inherited italic, so the run
  // counts as non-empty and i="0" is written.
  r.italic = false;
  EXPECT_EQ(xml({}, r, {}), R"(<a:lstStyle><a:lvl1pPr><a:defRPr i="0"/></a:lvl1pPr></a:lstStyle>)");
}

}  // namespace
}  // namespace dravo::pptx
