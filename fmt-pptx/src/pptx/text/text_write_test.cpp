/*
 * Checks the text writer in two ways: by comparing its exact XML with expected strings, and by
 * feeding that XML to the text reader and comparing the models. The small builders make runs and
 * paragraphs, and `written` hands a lambda a writing context and returns the XML it produced.
 * Tests that need to look at the date texts build their own writer and context, because the table
 * lives in the context.
 */
#include "pptx/text/text_write.hpp"

#include <gtest/gtest.h>

#include "pptx/text/text_read.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;
using testing::written;

TextRun run(std::string text, RunProperties props = {}) {
  TextRun r;
  r.text = std::move(text);
  r.props = props;
  return r;
}

TextParagraph para(std::vector<TextRun> runs, TextParagraphProps props = {}) { return {props, std::move(runs)}; }

// The default argument is an empty resolver, so a test without links writes its runs without them.
std::string paragraph_xml(const TextParagraph& p, const LinkResolver& links = {}) {
  return written([&](DrawingWriteContext& ctx) { write_paragraph(ctx, p, links); });
}

// Sizes are in hundredths of a point, so 1800 is 18 pt.
RunProperties sized(std::uint32_t sz) {
  RunProperties r;
  r.size = sz;
  return r;
}

// Two runs without text collapse to a bare a:p, while an alignment alone keeps the paragraph open.
// The sized case shows the break repeating the run's properties; the others show "\r\n" counting
// once, "\v" counting as a break, and a trailing newline leaving no empty run behind it.
TEST(WriteParagraph, EmptyParagraphsAndBreaks) {
  TextParagraphProps centred;
  centred.alignment = Alignment::center;
  struct Case {
    TextParagraph p;
    const char* want;
  } cases[] = {
      {para({run(""), run("")}), "<a:p/>"},
      {para({}, centred), R"(<a:p><a:pPr algn="ctr"/></a:p>)"},
      {para({run("A\nB", sized(1800))}),
       R"(<a:p><a:r><a:rPr sz="1800"/><a:t>A</a:t></a:r><a:br><a:rPr sz="1800"/></a:br>)"
       R"(<a:r><a:rPr sz="1800"/><a:t>B</a:t></a:r></a:p>)"},
      {para({run("A\r\n\vB")}), R"(<a:p><a:r><a:t>A</a:t></a:r><a:br/><a:br/><a:r><a:t>B</a:t></a:r></a:p>)"},
      {para({run("end\n")}), R"(<a:p><a:r><a:t>end</a:t></a:r><a:br/></a:p>)"},
  };
  for (const auto& c : cases) EXPECT_EQ(paragraph_xml(c.p), c.want);
}

// Fields write a:rPr even when it is empty, unlike plain runs. The slide number also shows that an
// empty text still gets its a:t.
TEST(WriteParagraph, FieldsCarryTheirIdsAndForcedProperties) {
  TextRun slide_number = run("");
  slide_number.field = TextField{FieldSlideNumber{}};
  EXPECT_EQ(paragraph_xml(para({slide_number})),
            R"(<a:p><a:fld id="{9D3A5A06-5E21-4C21-9D1E-4F8B8A0E2C3D}" type="slidenum"><a:rPr/><a:t></a:t></a:fld></a:p>)");

  // The control character at the end must not reach the XML. With no date texts in the context,
  // the stored text is what gets written.
  TextRun date = run("stored\x01");
  date.field = TextField{FieldDateTime{3}};
  std::string plain = paragraph_xml(para({date}));
  EXPECT_EQ(plain, R"(<a:p><a:fld id="{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}" type="datetime3"><a:rPr/><a:t>stored</a:t></a:fld></a:p>)");

  ooxml::XmlWriter w = ooxml::xml_writer_new();
  DrawingWriteContext ctx{w};
  ctx.date_texts = {{1, "one"}};
  {
    // The scope replaces the whole table and does not merge into it, so format 1 has no text until
    // the scope ends.
    DateTextsScope scope(ctx, {{3, "19.12.2026"}});
    EXPECT_EQ(date_text_for_format(ctx, 3), "19.12.2026");
    EXPECT_EQ(date_text_for_format(ctx, 1), std::nullopt);
    write_paragraph(ctx, para({date}), {});
  }
  // The installed text for format 3 wins over the "stored" text of the run.
  EXPECT_NE(w.buffer().find("<a:t>19.12.2026</a:t>"), std::string::npos);
  EXPECT_EQ(date_text_for_format(ctx, 1), "one");  // the previous table is back
  EXPECT_EQ(date_text_for_format(ctx, 3), std::nullopt);
}

// Returning the error destroys the scope, and its destructor puts back the table from before,
// which was empty in this new context.
TEST(WriteParagraph, ThePreviousDateTextsComeBackOnAnEarlyExit) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  DrawingWriteContext ctx{w};
  auto failing_save = [&]() -> std::expected<void, std::string> {
    DateTextsScope scope(ctx, {{2, "x"}});
    return std::unexpected(std::string("disk full"));
  };
  EXPECT_FALSE(failing_save());
  EXPECT_TRUE(ctx.date_texts.empty());
}

// One linked run with a newline becomes three elements, and each must carry the link, the break
// included. With an empty resolver the same run is written as if it had no hyperlink.
TEST(WriteParagraph, LinksComeFromTheResolver) {
  TextRun linked = run("go\nnow");
  linked.hyperlink = Hyperlink{LinkTarget{std::string("https://example.org")}, std::nullopt};
  LinkResolver links = [](const Hyperlink&) { return std::optional<HlinkAttrs>(HlinkAttrs{"rId4", {}, {}}); };
  EXPECT_EQ(paragraph_xml(para({linked}), links),
            R"(<a:p><a:r><a:rPr><a:hlinkClick r:id="rId4"/></a:rPr><a:t>go</a:t></a:r>)"
            R"(<a:br><a:rPr><a:hlinkClick r:id="rId4"/></a:rPr></a:br>)"
            R"(<a:r><a:rPr><a:hlinkClick r:id="rId4"/></a:rPr><a:t>now</a:t></a:r></a:p>)");
  EXPECT_EQ(paragraph_xml(para({linked}), {}), R"(<a:p><a:r><a:t>go</a:t></a:r><a:br/><a:r><a:t>now</a:t></a:r></a:p>)");
}

// Each theme font is written as the token the run reader maps back to the
// same slot; East Asian and complex-script fonts stay what they are.
TEST(WriteRunProps, ThemeFontsKeepTheirScript) {
  const std::pair<ThemeFontSlot, const char*> cases[] = {
      {ThemeFontSlot::majorLatin, "+mj-lt"},         {ThemeFontSlot::minorLatin, "+mn-lt"},
      {ThemeFontSlot::majorEastAsian, "+mj-ea"},     {ThemeFontSlot::minorEastAsian, "+mn-ea"},
      {ThemeFontSlot::majorComplexScript, "+mj-cs"}, {ThemeFontSlot::minorComplexScript, "+mn-cs"},
  };
  for (const auto& [slot, token] : cases) {
    RunProperties r;
    // Index 1 of the font variant is the theme slot; index 0 would be a named face.
    r.font.emplace(std::in_place_index<1>, slot);
    std::string xml = written([&](DrawingWriteContext& ctx) { write_run_props(ctx, "a:rPr", r, false, std::nullopt); });
    EXPECT_EQ(xml, std::string("<a:rPr><a:latin typeface=\"") + token + "\"/></a:rPr>");
    WarningSink sink;
    DrawingReadContext rctx{sink};
    // Reading the token back must give the same slot, which fails if writer and reader disagree
    // about a script.
    EXPECT_EQ(read_run_props(parse_xml(xml), rctx), r) << token;
  }
}

// Expected margins are the bullet's base plus 457200 per level: 228600 + 457200 = 685800 for a
// character at level 1, and 342900 alone for numbering at level 0. The vectors are compared in
// order, so the attribute order is checked as well.
TEST(WriteParagraphProps, BulletIndentsAndLevels) {
  auto props = [](std::uint8_t level, std::optional<Bullet> bullet) {
    TextParagraphProps p;
    p.level = level;
    p.bullet = std::move(bullet);
    return p;
  };
  using A = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(write_paragraph_props(props(1, Bullet{std::string("-")}), true),
            (A{{"marL", "685800"}, {"lvl", "1"}, {"indent", "-228600"}}));
  EXPECT_EQ(write_paragraph_props(props(0, Bullet{AutoNumScheme::alphaLcPeriod}), true),
            (A{{"marL", "342900"}, {"indent", "-342900"}}));
  EXPECT_EQ(write_paragraph_props(props(2, Bullet{std::string("-")}), true),
            (A{{"marL", "1143000"}, {"lvl", "2"}, {"indent", "-228600"}}));
  // Without a bullet the level shows in lvl alone, with no margin or indent.
  EXPECT_EQ(write_paragraph_props(props(2, std::nullopt), true), (A{{"lvl", "2"}}));
  // BulletNone adds no indent, and with the level left out nothing remains.
  EXPECT_EQ(write_paragraph_props(props(2, Bullet{BulletNone{}}), false), A{});
  EXPECT_EQ(write_paragraph_props(props(2, Bullet{std::string("-")}), false),
            (A{{"marL", "1143000"}, {"indent", "-228600"}}));
}

TEST(WriteBodyProps, DefaultsColumnsAndAutofit) {
  auto xml = [](const BodyProps& b, bool ea) {
    return written([&](DrawingWriteContext& ctx) { write_body_props(ctx, b, ea); });
  };
  // The default insets are in EMU, 914400 to the inch: 91440 is 0.1 inch at the sides and 45720 is
  // 0.05 inch at top and bottom.
  EXPECT_EQ(xml(BodyProps{}, false),
            R"(<a:bodyPr wrap="square" lIns="91440" tIns="45720" rIns="91440" bIns="45720" rtlCol="0" anchor="t"><a:noAutofit/></a:bodyPr>)");
  // One column with a spacing set: neither value may appear, as there is no gap to describe.
  BodyProps b;
  b.columns = 1;
  b.column_spacing = 500000;
  b.vert = TextVert::stacked;
  EXPECT_EQ(xml(b, false).find("numCol"), std::string::npos);
  EXPECT_NE(xml(b, false).find(R"(<a:bodyPr vert="wordArtVert" wrap)"), std::string::npos);
  // The same body still has its stacked direction, so this shows the flag overriding it.
  EXPECT_NE(xml(b, true).find(R"(<a:bodyPr vert="eaVert" wrap)"), std::string::npos);
  b.columns = 3;
  b.column_spacing = 0;
  // The closing bracket right after numCol proves that a spacing of 0 writes no spcCol.
  EXPECT_NE(xml(b, false).find(R"(anchor="t" numCol="3">)"), std::string::npos);
  b.autofit = Autofit::shrink;
  // Scale and reduction still have their defaults here, so the element carries no attributes.
  EXPECT_NE(xml(b, false).find("<a:normAutofit/>"), std::string::npos);
  b.font_scale = 62500;
  b.line_reduction = 10000;
  EXPECT_NE(xml(b, false).find(R"(<a:normAutofit fontScale="62500" lnSpcReduction="10000"/>)"), std::string::npos);
}

// Just the end of the XML is compared, which leaves the body attributes to the test above.
TEST(WriteTextBody, ABodyWithoutParagraphsGetsOneEmptyParagraph) {
  std::string xml = written([](DrawingWriteContext& ctx) { write_text_body(ctx, "p:txBody", TextBody{}, {}); });
  EXPECT_TRUE(xml.ends_with("</a:bodyPr><a:lstStyle/><a:p/></p:txBody>")) << xml;
}

// What the writer gives the reader reads back as the same body, for every
// property the reader keeps.
TEST(WriteTextBody, ReadingTheWrittenBodyGivesItBack) {
  // The values are chosen to differ from the defaults, so a property that the writer or reader
  // drops shows up in the comparison. The insets include a negative number and a zero.
  TextBody body;
  body.props.anchor = TextAnchor::bottom;
  body.props.insets = {-5, 0, 7, 100};
  body.props.columns = 2;
  body.props.column_spacing = 3;
  body.props.autofit = Autofit::shrink;
  body.props.font_scale = 90000;
  body.props.vert = TextVert::rotate270;
  TextParagraphProps pp;
  pp.alignment = Alignment::justify;
  pp.level = 3;
  // Index 2 of the bullet variant is the numbering scheme. Building by index states the
  // alternative outright.
  pp.bullet.emplace(std::in_place_index<2>, AutoNumScheme::romanLcPeriod);
  pp.line_spacing.emplace(std::in_place_index<0>, SpacingPercent{80000});
  pp.spacing_after.emplace(std::in_place_index<1>, SpacingPoints{1200});
  std::vector<TextRun> runs;
  // One run for each theme slot, with its own size and text, so that runs swapped or merged by
  // mistake would make the bodies differ.
  for (ThemeFontSlot slot : {ThemeFontSlot::majorLatin, ThemeFontSlot::minorLatin, ThemeFontSlot::majorEastAsian,
                             ThemeFontSlot::minorEastAsian, ThemeFontSlot::majorComplexScript,
                             ThemeFontSlot::minorComplexScript}) {
    RunProperties r;
    r.font = FontFace{slot};
    r.size = 1000 + static_cast<std::uint32_t>(slot);
    runs.push_back(run("f" + std::to_string(static_cast<int>(slot)), r));
  }
  // One run for each underline style. Bold and italic are opposites and strike is mostly false,
  // which makes explicit false values go through the round trip as well as true ones.
  for (Underline u : {Underline::none, Underline::single, Underline::double_, Underline::dotted, Underline::dashed,
                      Underline::wavy, Underline::words}) {
    RunProperties r;
    r.underline = u;
    r.strike = u == Underline::words;
    // The remainder cycles through the three vertical alignments, relying on their values being 0
    // to 2.
    r.vertical_align = static_cast<VerticalAlign>(static_cast<int>(u) % 3);
    r.bold = u == Underline::dotted;
    r.italic = u != Underline::dotted;
    r.color = Color{ColorTheme{ThemeColorSlot::accent2, 0.4}};
    r.highlight = Color{Rgb{1, 2, 3}};
    r.font = FontFace{std::string("Font ") + std::to_string(static_cast<int>(u))};
    // The newline is written as a:r, a:br, a:r, so the comparison holds only if the reader joins
    // these pieces into one run again.
    runs.push_back(run("u" + std::to_string(static_cast<int>(u)) + "\nline", r));
  }
  TextRun f = run("7");
  // A field that is neither slide number nor date keeps its own type text and stored text.
  f.field = TextField{FieldOther{"custom"}};
  runs.push_back(f);
  // The paragraph without runs in the middle is written as a bare a:p and must not vanish on
  // reading.
  body.paragraphs = {para(runs, pp), para({}), para({run("tail")})};

  std::string xml = written([&](DrawingWriteContext& ctx) { write_text_body(ctx, "p:txBody", body, {}); });
  WarningSink sink;
  DrawingReadContext rctx{sink};
  TextBody back = read_text_body(parse_xml(xml), BodyProps{}, rctx);
  EXPECT_EQ(back, body) << xml;
  // The reader must also accept everything the writer produced without a warning.
  EXPECT_TRUE(sink.warnings.empty());
}

// Control characters and the two non-characters that XML 1.0 does not allow
// are dropped on reading as on writing, so a read body written and read again
// is what the first read gave, and its second write is its first.
TEST(WriteTextBody, CharactersXmlDoesNotAllowGiveAFixpoint) {
  struct Case {
    const char* label;
    std::string xml;  // a text body
  };
  const std::string head = R"(<p:txBody><a:bodyPr/>)";
  // Several literals are split after a hex escape because the escape would otherwise take in
  // following letters that are hex digits, such as the "a" of "atetime".
  const Case cases[] = {
      {"a field type", head + "<a:p><a:fld type=\"d\x05" "atetime\"/></a:p></p:txBody>"},
      {"a field type, in paragraphs as the fuzzer found it", "<a:p><a:p><a:fld type=\"d\x05" "atetime\"/></a:p></a:p>"},
      {"a field type that is all control", head + "<a:p><a:fld type=\"\x01\x02\"><a:t>x</a:t></a:fld></a:p></p:txBody>"},
      {"text", head + "<a:p><a:r><a:t>a\x0B" "b\x1F\xEF\xBF\xBF" "c\td</a:t></a:r></a:p></p:txBody>"},
      {"referred to in text", head + "<a:p><a:r><a:t>a&#11;b&#xFFFE;c</a:t></a:r></a:p></p:txBody>"},
      {"a run attribute", head + "<a:p><a:r><a:rPr lang=\"en\x7F-\x10US\"/><a:t>x</a:t></a:r></a:p></p:txBody>"},
      {"a font name", head + "<a:p><a:r><a:rPr><a:latin typeface=\"Ar\x1Bial\"/></a:rPr><a:t>x</a:t></a:r></a:p>"
                             "</p:txBody>"},
      {"a field's text", head + "<a:p><a:fld type=\"slidenum\"><a:t>\x03" "7</a:t></a:fld></a:p></p:txBody>"},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    DrawingReadContext rctx{sink};
    // The first read is the reference, not the input XML, because the reader has already dropped
    // characters by then. Model and XML must both stay unchanged from here on.
    TextBody first = read_text_body(parse_xml(c.xml), BodyProps{}, rctx);
    std::string once = written([&](DrawingWriteContext& ctx) { write_text_body(ctx, "p:txBody", first, {}); });
    TextBody again = read_text_body(parse_xml(once), BodyProps{}, rctx);
    EXPECT_EQ(again, first) << c.label << ": " << once;
    EXPECT_EQ(written([&](DrawingWriteContext& ctx) { write_text_body(ctx, "p:txBody", again, {}); }), once)
        << c.label;
  }
  // The field found by fuzzing reads as the date field it names.
  WarningSink sink;
  // Dropping the control character from "d\x05atetime" leaves "datetime", and the rewritten field
  // has to carry that type.
  DrawingReadContext rctx{sink};
  TextBody body = read_text_body(parse_xml(cases[0].xml), BodyProps{}, rctx);
  std::string xml = written([&](DrawingWriteContext& ctx) { write_text_body(ctx, "p:txBody", body, {}); });
  EXPECT_NE(xml.find("type=\"datetime\""), std::string::npos) << xml;
}

}  // namespace
}  // namespace dravo::pptx
