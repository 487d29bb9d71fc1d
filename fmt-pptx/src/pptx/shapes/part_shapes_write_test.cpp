// The part writer: each kind of shape written into a slide part and read
// back through the shape readers, and the XML details the readers do not
// show (ids, names, placeholder references, relationships and their
// sharing, chart part numbering).
#include "pptx/shapes/part_shapes_write.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "model/chart/chart_defaults.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/shapes/part_shapes_read.hpp"
#include "pptx/shapes/part_shapes_write_test_support.hpp"
#include "model/table/table_ops.hpp"

namespace dravo::pptx {
namespace {

using namespace testing;

// ---------------------------------------------------------------- read back equal

TEST(PartWriterRoundTrip, EachKindReadsBackEqual) {
  // Each of the four media is used by a shape below, and the last check compares this whole store
  // with the one the reader builds. The image is used by two pictures, so a copy made for the
  // second one would show up there.
  Presentation doc = doc_with_size();
  MediaId image = add_media(doc, "image/png", "png bytes");
  MediaId video = add_media(doc, "video/mp4", "mp4 bytes");
  MediaId poster = add_media(doc, "image/jpeg", "jpeg bytes");
  MediaId audio = add_media(doc, "audio/mpeg", "mp3 bytes");

  // Sets the optional properties together on one shape, so that writing one of them cannot push
  // out another unnoticed. The line is 25400 EMU wide, which is 2 points, and so differs from the
  // 12700 that solid_line gives by default.
  Shape styled = base_shape(2, "Styled", ShapeAuto{Preset(PresetKind::ellipse), {}, text_of("x")});
  styled.fill = Fill{Color{Rgb{0x11, 0x22, 0x33}}};
  styled.line = solid_line(Color{Rgb{0x44, 0x55, 0x66}}, 25400);
  styled.text_color = Color{Rgb{0xFF, 0xFF, 0xFF}};
  styled.effect_ref = 2;
  styled.alt = "alternative";
  styled.hidden = true;
  styled.lock_aspect = true;

  Shape effect_only = rect(3, "Effect only");
  effect_only.effect_ref = 1;

  Shape arrow_line = base_shape(4, "Line", ShapeAuto{Preset(PresetKind::line), {}, std::nullopt});
  arrow_line.line = solid_line(Color{Rgb{0, 0, 0}});

  Shape adjusted = base_shape(5, "Rounded", ShapeAuto{Preset(PresetKind::roundRect), {{"adj", 30000}}, std::nullopt});

  // The members carry ids 7 and 8, right after the group's 6, because numbering goes into a group
  // before it moves on to the next sibling.
  Shape group = base_shape(6, "Group", ShapeGroup{{text_box(7, "Member A", "a"), rect(8, "Member B")}},
                           Transform{100, 200, 3000000, 2000000});
  // The second member gets a frame of its own, unlike the default one of the first member and
  // unlike the group's, so a mix-up between group and member coordinates would change the result.
  std::get<ShapeGroup>(group.kind).children[1].transform = Transform{0, 0, 1000, 1000};

  // Both ends name node ids, 10 and 11, not XML ids. The writer has to translate them on the way
  // out and the reader back again, although neither shape has been written when the connector is.
  Connector elbow;
  elbow.kind = ConnectorKind::elbow;
  elbow.bends = 2;
  elbow.start = Attach{10, 1};  // glued to shapes written after it
  elbow.end = Attach{11, 3};
  elbow.tail = ArrowEnd{ArrowKind::triangle, ArrowSize::medium, ArrowSize::large};
  elbow.adjust = {{"adj1", 40000}};
  Shape connector = base_shape(9, "Elbow", elbow);
  connector.line = solid_line(Color{Rgb{0x80, 0, 0}});

  Shape table = base_shape(12, "Table", new_table(2, 3, 3000000, 800000));
  Shape chart = base_shape(13, "Chart", ShapeChart(new_chart(BarChart{BarDirection::column, BarGrouping::clustered})),
                           Transform{0, 0, 4000000, 3000000});

  // Combines crop, transparency, recolouring, brightness, contrast, a geometry and a shadow on one
  // picture. The values are unequal and one is negative, so swapped sides or a lost sign would
  // change the JSON compared below.
  PictureProps props;
  props.crop = Crop{0.1, 0, 0.25, 0.05};
  props.transparency = 0.25;
  props.recolor = RecolorDuotone{Rgb{0x10, 0x20, 0x30}, Rgb{0xF0, 0xE0, 0xD0}};
  props.brightness = 0.2;
  props.contrast = -0.3;
  props.geometry = Preset(PresetKind::ellipse);
  props.shadow = Shadow{Color{Rgb{0, 0, 0}}, 0.5, 50800, 38100, 45};
  Shape picture = base_shape(14, "Picture", ShapePicture{image, props});
  picture.line = solid_line(Color{Rgb{1, 2, 3}});

  // The clip refers to two media, the video itself and its poster image, and both have to come
  // back under their ids. The audio clip further down leaves the poster and the timing at their
  // defaults.
  MediaClip clip;
  clip.kind = MediaKind::video;
  clip.media = video;
  clip.poster = poster;
  clip.trim_start_ms = 250;
  clip.trim_end_ms = 5000;
  clip.fade_in_ms = 100;
  clip.bookmarks = {Bookmark{"Intro", 1000}, Bookmark{"End", 4000}};
  Shape movie = base_shape(15, "Video", clip);

  MediaClip sound;
  sound.kind = MediaKind::audio;
  sound.media = audio;
  Shape speaker = base_shape(16, "Audio", sound);
  Shape gray = base_shape(17, "Gray", ShapePicture{image, PictureProps{.crop = {}, .brightness = 0, .contrast = 0,
                                                                     .recolor = RecolorGrayscale{}, .transparency = 0,
                                                                     .geometry = std::nullopt, .adjust = {},
                                                                     .shadow = std::nullopt}});

  // The order matters: read in pre-order, with group members right after their group, the node ids
  // run from 1 to 17 without a gap. The XML ids are then 2 to 18. The comparison covers whole
  // shapes, so a new shape needs the id of its position, and the later ids and the connector's
  // ends must move with it.
  std::vector<Shape> shapes{text_box(1, "Text", "Hello"), styled, effect_only, arrow_line, adjusted, group,
                            connector, text_box(10, "From", "f"), rect(11, "To"), table, chart, picture, movie,
                            speaker, gray};
  PartShapes back = round_trip(doc, shapes);
  // Has to stop the test on a mismatch, because the loop indexes the shapes read back by the
  // positions of the shapes written.
  ASSERT_EQ(back.shapes.size(), shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i)
    EXPECT_EQ(shapes_to_json({back.shapes[i]}), shapes_to_json({shapes[i]})) << shapes[i].name;
  // A warning counts as a failure even when the shapes are equal, since all of this content should
  // be read without complaint.
  for (const Warning& w : back.warnings) ADD_FAILURE() << "warning " << w.code;
  EXPECT_EQ(back.presentation.media, doc.media);
}

TEST(PartWriterRoundTrip, PlaceholdersKeepKindIndexAndText) {
  // Builds one text box for each placeholder of the layout, using the layout's own body defaults
  // and frame. The slide is installed without a layout part or a relationship to one, so the
  // reader has to arrive at equal shapes from the slide alone.
  Presentation doc = doc_with_size();
  Layout layout = clone_layout(doc, BuiltinLayout::titleContent);
  std::vector<Shape> shapes;
  for (const PlaceholderDef& def : layout.placeholders) {
    Shape s = text_box(static_cast<NodeId>(shapes.size() + 1), "P" + std::to_string(shapes.size()), "t");
    s.placeholder = def.kind;
    // An index of 0 is left unset because the writer puts no idx attribute for it, so the reader
    // could not tell 0 from none.
    if (def.idx != 0) s.placeholder_idx = def.idx;
    std::get<ShapeAuto>(s.kind).text->props = def.body_defaults;
    // The last one is still empty, as the reader gives a placeholder
    // without a text body.
    if (&def == &layout.placeholders.back()) std::get<ShapeAuto>(s.kind).text->paragraphs.clear();
    s.transform = def.transform;
    shapes.push_back(std::move(s));
  }
  // One placeholder with text and one without are the least that the checks on the body count need
  // to mean something.
  ASSERT_GE(shapes.size(), 2u);
  PackageWriteContext ctx;
  auto written = write_slide(doc, ctx, shapes, {}, layout.placeholders);
  ASSERT_TRUE(written.has_value());
  ooxml::Package pkg;
  install_part(pkg, kPart, *written, ctx);
  auto back = read_part_shapes(std::move(pkg), kPart);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->shapes.size(), shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(back->shapes[i], shapes[i]) << shapes[i].name;
  // The emptied last placeholder is the one shape without a text body: given its layout
  // placeholder, the writer leaves the element out, and shape_info records the same. With two
  // placeholders, for example, one body is expected.
  EXPECT_EQ(testing::count_of(written->xml, "<p:txBody>"), shapes.size() - 1);
  EXPECT_FALSE(written->shape_info.at(shapes.back().id).has_text_body);

  // Without its layout placeholder the empty text is written, with the one
  // paragraph a text body needs.
  PackageWriteContext ctx2;
  auto alone = write_slide(doc, ctx2, {shapes.back()});
  ASSERT_TRUE(alone.has_value());
  EXPECT_NE(alone->xml.find("<a:p/>"), std::string::npos) << alone->xml;
}

TEST(PartWriterRoundTrip, BackgroundsReadBack) {
  Presentation doc = doc_with_size();
  MediaId image = add_media(doc, "image/png", "png");
  // The tiled fill has one offset of each sign and two different scales, and the stretched one has
  // a negative offset among positive ones. Losing a sign or swapping the axes would therefore
  // break the equality.
  PictureFill tiled;
  tiled.media = image;
  tiled.tile = true;
  tiled.tile_offset = {12700, -25400};
  tiled.tile_scale = {0.5, 2};
  tiled.transparency = 0.4;
  PictureFill stretched;
  stretched.media = image;
  stretched.offsets = {0.1, 0.2, -0.1, 0};
  const Background cases[] = {Background{Fill{Color{Rgb{1, 2, 3}}}}, Background{tiled}, Background{stretched}};
  for (const Background& bg : cases) {
    PackageWriteContext ctx;
    auto written = write_slide(doc, ctx, {}, {}, std::nullopt, bg);
    ASSERT_TRUE(written.has_value());
    // The background is not among the shapes that read_part_shapes returns, so the test parses the
    // part itself, finds the bg element under cSld and hands it to read_background with a context
    // built by hand.
    auto root = ooxml::xml_parse_document(written->part.xml, kPart);
    ASSERT_TRUE(root.has_value());
    const ooxml::XmlElement* c_sld = ooxml::xml_child(*root, "cSld");
    const ooxml::XmlElement* el = c_sld ? ooxml::xml_child(*c_sld, "bg") : nullptr;
    ASSERT_NE(el, nullptr);
    ooxml::Package pkg;
    install_part(pkg, kPart, *written, ctx);
    // The picture is read into a second presentation with its own media store, yet the comparison
    // with bg includes the media id. The id must therefore come out the same as the one doc gave.
    Presentation read_into = doc_with_size();
    WarningSink sink;
    VisitedParts visited;
    ReadContext rctx{.default_table_style = std::nullopt, .design_id = std::nullopt, .package = pkg,
                     .presentation = read_into, .warnings = sink, .visited = visited};
    std::optional<Background> back = read_background(rctx, *el, kPart, ColorMap{});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bg) << written->xml;
    EXPECT_TRUE(sink.warnings.empty());
  }
}

TEST(PartWriterContext, ColourMapAndDateTextsOfThePackageWrite) {
  // The run's own text is empty, so the date found in the XML can only come from date_texts,
  // looked up under the field's number 4. The fill uses the theme slot dark1, whose written name
  // depends on the active colour map.
  Presentation doc = doc_with_size();
  Shape box = text_box(1, "D", "");
  auto& run = std::get<ShapeAuto>(box.kind).text->paragraphs[0].runs[0];
  run.field = TextField{FieldDateTime{4}};
  box.fill = Fill{Color{ColorTheme{ThemeColorSlot::dark1, 0}}};
  PackageWriteContext ctx;
  ctx.date_texts = {{4, "19 December 2026"}};
  std::string plain = written_xml(doc, {box}, ctx);
  EXPECT_NE(plain.find(R"(<a:solidFill><a:schemeClr val="tx1"/></a:solidFill>)"), std::string::npos) << plain;
  EXPECT_NE(plain.find("19 December 2026</a:t>"), std::string::npos) << plain;
  {
    // The scope puts another map into the context until the closing brace. Under it dark1 is
    // written as bg1, where the default map gave tx1. The check after the block makes sure that
    // the default map is back, as a map left behind would recolour the next part written.
    ColorMapScope scope(ctx, ColorMap{ThemeColorSlot::dark1, ThemeColorSlot::light1, ThemeColorSlot::dark2,
                                      ThemeColorSlot::light2});
    std::string swapped = written_xml(doc, {box}, ctx);
    EXPECT_NE(swapped.find(R"(<a:schemeClr val="bg1"/>)"), std::string::npos) << swapped;
  }
  EXPECT_EQ(ctx.active_color_map, ColorMap{});
}

// ---------------------------------------------------------------- ids and names

TEST(PartWriterIds, PreOrderFromTwoAndDefaultNamesFromTheXmlId) {
  // The group with node id 50 gets XML id 2, its members 3 and 4, and the shapes after it 5, 6 and
  // 7. The number in a default name is one less than the XML id, hence "Group 1" for id 2.
  Presentation doc = doc_with_size();
  Shape group = base_shape(50, "", ShapeGroup{{rect(51, ""), rect(52, "")}});
  Shape unnamed_box = text_box(60, "", "t");
  Shape filled_box = text_box(61, "", "t");
  filled_box.fill = Fill{Color{Rgb{9, 9, 9}}};
  PackageWriteContext ctx;
  auto written = write_slide(doc, ctx, {group, rect(53, ""), unnamed_box, filled_box});
  ASSERT_TRUE(written.has_value());
  const std::string& xml = written->xml;
  EXPECT_NE(xml.find(R"(<p:cNvPr id="2" name="Group 1"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<p:cNvPr id="3" name="Rectangle 2"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<p:cNvPr id="4" name="Rectangle 3"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<p:cNvPr id="5" name="Rectangle 4"/>)"), std::string::npos);
  // An unfilled rectangle with text counts as a text box, in its default name and in the txBox
  // attribute. The next check shows that a fill alone turns the same shape into an ordinary
  // rectangle.
  EXPECT_NE(xml.find(R"(<p:cNvPr id="6" name="TextBox 5"/><p:cNvSpPr txBox="1"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<p:cNvPr id="7" name="Rectangle 6"/><p:cNvSpPr/>)"), std::string::npos);
  // shape_info is looked up by node id and gives the XML id as spid. Members of groups have
  // entries too, as 52 shows.
  EXPECT_EQ(written->shape_info.at(50).spid, 2u);
  EXPECT_EQ(written->shape_info.at(52).spid, 4u);
  EXPECT_TRUE(written->shape_info.at(60).has_text_body);
  EXPECT_FALSE(written->shape_info.at(53).has_text_body);
}

TEST(PartWriterIds, AltAndHidden) {
  Presentation doc = doc_with_size();
  // An alternative text that is set but empty gives no descr attribute, just as if it were unset.
  // The other shape shows that angle brackets are escaped.
  Shape empty_alt = rect(1, "A");
  empty_alt.alt = "";
  Shape hidden = rect(2, "B");
  hidden.alt = "says <this>";
  hidden.hidden = true;
  std::string xml = written_xml(doc, {empty_alt, hidden});
  EXPECT_NE(xml.find(R"(<p:cNvPr id="2" name="A"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<p:cNvPr id="3" name="B" descr="says &lt;this&gt;" hidden="1"/>)"), std::string::npos);
}

TEST(PartWriterShapes, LineWithoutTextIsAConnectionShapeWithoutStyle) {
  // Both shapes have the same geometry and text colour and differ only in their text. A p:cxnSp
  // element has no place for a text body, so the line with words must become a p:sp, and only
  // there does the text colour bring a p:style.
  Presentation doc = doc_with_size();
  Shape line = base_shape(1, "L", ShapeAuto{Preset(PresetKind::line), {}, std::nullopt});
  line.text_color = Color{Rgb{1, 1, 1}};
  Shape texted = base_shape(2, "T", ShapeAuto{Preset(PresetKind::line), {}, text_of("words")});
  texted.text_color = line.text_color;
  std::string xml = written_xml(doc, {line, texted});
  std::string first = between(xml, "<p:cxnSp>", "</p:cxnSp>");
  EXPECT_NE(first.find(R"(<a:prstGeom prst="line"><a:avLst/></a:prstGeom>)"), std::string::npos);
  // This check would also pass on an empty string, which is what between returns when there is no
  // p:cxnSp. The geometry check before it rules that out.
  EXPECT_EQ(first.find("p:style"), std::string::npos);
  EXPECT_EQ(count_of(xml, "<p:cxnSp>"), 1u);
  std::string second = between(xml, "<p:sp>", "</p:sp>");
  EXPECT_NE(second.find("<p:txBody>"), std::string::npos);
  EXPECT_NE(second.find("<p:style>"), std::string::npos);
}

TEST(PartWriterShapes, EffectReferenceIsCappedAtThree) {
  Presentation doc = doc_with_size();
  Shape s = rect(1, "E");
  // The reference 7 lies above the highest index written, so idx="3" is expected.
  s.effect_ref = 7;
  std::string xml = written_xml(doc, {s});
  EXPECT_NE(xml.find(R"(<a:effectRef idx="3"><a:schemeClr val="accent1"/></a:effectRef>)"), std::string::npos);
}

TEST(PartWriterShapes, PlaceholderReferenceFollowsTheLayout) {
  Presentation doc = doc_with_size();
  // Two body placeholders that differ in text_only and vertical. The first makes the reference
  // carry type="body"; the second is written without a type and with orient="vert". The shapes
  // themselves say only body and an index, so the difference has to be looked up in this layout.
  PlaceholderDef text_only{.kind = PlaceholderKind::body, .idx = 1};
  text_only.text_only = true;
  PlaceholderDef content{.kind = PlaceholderKind::body, .idx = 2};
  content.vertical = true;
  std::vector<PlaceholderDef> layout{text_only, content};
  struct Case {
    PlaceholderKind kind;
    std::optional<std::uint32_t> idx;
    const char* ph;
  };
  const Case cases[] = {
      {PlaceholderKind::body, 1, R"(<p:ph type="body" idx="1"/>)"},
      {PlaceholderKind::body, 2, R"(<p:ph orient="vert" idx="2"/>)"},
      {PlaceholderKind::body, 0, R"(<p:ph type="body"/>)"},  // index 0: no idx, first body of the layout
      {PlaceholderKind::title, std::nullopt, R"(<p:ph type="title"/>)"},
      {PlaceholderKind::slideNumber, 12, R"(<p:ph type="sldNum" idx="12"/>)"},
  };
  for (const Case& c : cases) {
    Shape s = text_box(1, "P", "x");
    s.placeholder = c.kind;
    s.placeholder_idx = c.idx;
    PackageWriteContext ctx;
    std::string xml = written_xml(doc, {s}, ctx, layout);
    EXPECT_NE(xml.find(c.ph), std::string::npos) << c.ph << "\n" << xml;
    EXPECT_NE(xml.find(R"(<a:spLocks noGrp="1"/>)"), std::string::npos);
  }
  // With no layout to look in, a body placeholder is written without a type and keeps just its
  // index.
  Shape plain = text_box(1, "P", "x");
  plain.placeholder = PlaceholderKind::body;
  plain.placeholder_idx = 2;
  EXPECT_NE(written_xml(doc, {plain}).find(R"(<p:nvPr><p:ph idx="2"/></p:nvPr>)"), std::string::npos);
}

// The connectors come first and take XML ids 2 and 3, so the rectangles with node ids 20 and 21
// get 4 and 5. Those ids must be known before the rectangles are written. Node 999 is not in the
// tree, so the second connector keeps its start and has no endCxn at all, rather than a reference
// to nothing.
TEST(PartWriterShapes, ConnectorGlueUsesTheXmlIdsOfTheTree) {
  Presentation doc = doc_with_size();
  Connector c;
  c.start = Attach{20, 2};
  c.end = Attach{21, 0};
  Shape both = base_shape(10, "C", c);
  Connector other = c;
  other.end = Attach{999, 1};  // a shape of another slide
  Shape one = base_shape(11, "D", other);
  std::string xml = written_xml(doc, {both, one, rect(20, "R"), rect(21, "S")});
  EXPECT_NE(xml.find(R"(<p:cNvCxnSpPr><a:stCxn id="4" idx="2"/><a:endCxn id="5" idx="0"/></p:cNvCxnSpPr>)"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<p:cNvCxnSpPr><a:stCxn id="4" idx="2"/></p:cNvCxnSpPr>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<a:prstGeom prst="straightConnector1"><a:avLst/></a:prstGeom>)"), std::string::npos);
}

TEST(PartWriterShapes, FramesNeverHaveNegativeExtents) {
  Presentation doc = doc_with_size();
  // Both extents are negative and are written as 0, while the offset stays at 5 and 6.
  Shape table = base_shape(1, "T", new_table(1, 1, 100, 100), Transform{5, 6, -100, -1});
  std::string xml = written_xml(doc, {table});
  EXPECT_NE(xml.find(R"(<p:xfrm><a:off x="5" y="6"/><a:ext cx="0" cy="0"/></p:xfrm>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<a:graphicFrameLocks noGrp="1"/>)"), std::string::npos);
}

// ---------------------------------------------------------------- links

Shape linked(NodeId id, LinkTarget target, std::optional<std::string> tooltip = std::nullopt) {
  Shape s = rect(id, "L" + std::to_string(id));
  s.click_action = Hyperlink{std::move(target), std::move(tooltip)};
  return s;
}

TEST(PartWriterLinks, OneRelationshipPerTargetInAPart) {
  Presentation doc = doc_with_size();
  Shape box = text_box(1, "Runs", "a");
  auto& para = std::get<ShapeAuto>(box.kind).text->paragraphs[0];
  para.runs[0].hyperlink = Hyperlink{LinkTarget{std::string("https://example.com/")}, std::nullopt};
  // The second run is a copy of the first, link included, so the address is used three times in
  // the part: by two runs and by the shape.
  para.runs.push_back(para.runs[0]);
  para.runs[1].text = "b";
  Shape shape = linked(2, std::string("https://example.com/"), "tip");
  PackageWriteContext ctx;
  // The writer starts with a relationship that already holds rId1, so the link has to take the
  // next free id, rId2, and leave the first entry as it is.
  ooxml::Relationships layout_rel{{"rId1", "layout", "../slideLayouts/slideLayout1.xml", ooxml::TargetMode::Internal}};
  auto written = write_slide(doc, ctx, {box, shape}, layout_rel);
  ASSERT_TRUE(written.has_value());
  const auto& rels = written->part.relationships;
  ASSERT_EQ(rels.size(), 2u);
  EXPECT_EQ(rels[1].id, "rId2");
  EXPECT_EQ(rels[1].target, "https://example.com/");
  EXPECT_EQ(rels[1].target_mode, ooxml::TargetMode::External);
  // The searched text stops before the end of the tag so that it also matches the link with a
  // tooltip. The tooltip belongs to the element and not to the relationship, which is why all
  // three can share rId2.
  EXPECT_EQ(count_of(written->xml, R"(<a:hlinkClick r:id="rId2")"), 3u);
  EXPECT_NE(written->xml.find(R"(<a:hlinkClick r:id="rId2" tooltip="tip"/>)"), std::string::npos);
}

TEST(PartWriterLinks, ActionsOfEveryTarget) {
  Presentation doc = new_presentation();
  // The copied slide gets its own id, 77, so that a link can name it. As the second slide in the
  // list it is expected at slide2.xml: the part's number follows the position, not the id.
  doc.slides.push_back(doc.slides[0]);
  doc.slides[1].id = 77;
  struct Case {
    LinkTarget target;
    const char* hlink;  // empty: no a:hlinkClick
  };
  // Jumps and custom shows need no relationship and have an empty r:id, while a link to a slide
  // takes the first free id. An unknown slide id or a URL of blanks alone gives no link element.
  const Case cases[] = {
      {SlideRef{SlideNext{}}, R"(<a:hlinkClick r:id="" action="ppaction://hlinkshowjump?jump=nextslide"/>)"},
      {SlideRef{SlideFirst{}}, R"(<a:hlinkClick r:id="" action="ppaction://hlinkshowjump?jump=firstslide"/>)"},
      {SlideRef{SlideLastViewed{}},
       R"(<a:hlinkClick r:id="" action="ppaction://hlinkshowjump?jump=lastslideviewed"/>)"},
      {LinkEndShow{}, R"(<a:hlinkClick r:id="" action="ppaction://hlinkshowjump?jump=endshow"/>)"},
      {LinkCustomShow{3, true}, R"(<a:hlinkClick r:id="" action="ppaction://customshow?id=3&amp;return=true"/>)"},
      {LinkCustomShow{4, false}, R"(<a:hlinkClick r:id="" action="ppaction://customshow?id=4"/>)"},
      {SlideRef{std::uint64_t{77}}, R"(<a:hlinkClick r:id="rId1" action="ppaction://hlinksldjump"/>)"},
      {SlideRef{std::uint64_t{12345}}, ""},
      {std::string("  \t"), ""},
  };
  for (const Case& c : cases) {
    PackageWriteContext ctx;
    auto written = write_slide(doc, ctx, {linked(5, c.target)});
    ASSERT_TRUE(written.has_value());
    if (*c.hlink) {
      EXPECT_NE(written->xml.find(c.hlink), std::string::npos) << c.hlink << "\n" << written->xml;
    } else {
      EXPECT_EQ(written->xml.find("hlinkClick"), std::string::npos) << written->xml;
    }
  }
  PackageWriteContext ctx;
  ooxml::Relationships rels = rels_of(doc, {linked(5, SlideRef{std::uint64_t{77}})}, ctx);
  ASSERT_EQ(rels.size(), 1u);
  EXPECT_EQ(rels[0].target, "../slides/slide2.xml");
  EXPECT_EQ(rels[0].type, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide");
}

// A URL from JSON can carry characters XML forbids; they would make the
// relationship part ill-formed, so they are dropped, and a URL made only of
// them gives no link.
TEST(PartWriterLinks, ControlCharactersLeaveTheUrl) {
  Presentation doc = doc_with_size();
  PackageWriteContext ctx;
  // Each hex escape ends where the next character is not a hex digit, so \x01 stops before the m
  // and \x1F before the p. Changing the letters after an escape could change its value. The second
  // link loses all its characters and adds no relationship.
  ooxml::Relationships rels =
      rels_of(doc, {linked(1, std::string("https://exa\x01mple.com/\x1Fp")), linked(2, std::string("\x02\x03"))}, ctx);
  ASSERT_EQ(rels.size(), 1u);
  EXPECT_EQ(rels[0].target, "https://example.com/p");
  PackageWriteContext ctx2;
  // The space survives the removal of the control characters, and what is left is blank. The blank
  // test therefore has to look at the cleaned URL.
  std::string xml = written_xml(doc, {linked(2, std::string("\x02\x03 "))}, ctx2);
  EXPECT_EQ(xml.find("hlinkClick"), std::string::npos);
}

// ---------------------------------------------------------------- charts

TEST(PartWriterCharts, NumberedAcrossThePackageWithTheirWorkbooks) {
  // Four charts take the four ways to a workbook: made from the data, kept from the media store,
  // named but not found there, and none for an unsupported chart.
  Presentation doc = doc_with_size();
  ChartShape unsupported = new_chart(BarChart{});
  unsupported.chart.kind = UnsupportedChart{"c:stockChart", ""};
  ChartShape kept_workbook = new_chart(LineChart{});
  MediaId wb = add_media(doc, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "kept workbook");
  kept_workbook.workbook = wb;
  ChartShape missing_workbook = new_chart(PieChart{});
  missing_workbook.workbook = 4242;  // not in the media store

  // Both slides share this context, which is what lets the chart numbers run on: the first slide
  // takes 1 and 2, the second 3 and 4.
  PackageWriteContext ctx;
  auto slide1 = write_slide(doc, ctx,
                            {base_shape(1, "A", ShapeChart(new_chart(BarChart{}))),
                             base_shape(2, "B", ShapeChart(kept_workbook))});
  ASSERT_TRUE(slide1.has_value());
  auto slide2 = write_slide(doc, ctx,
                            {base_shape(3, "C", ShapeChart(missing_workbook)), base_shape(4, "D", ShapeChart(unsupported))});
  ASSERT_TRUE(slide2.has_value());
  ASSERT_EQ(ctx.chart_parts.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    const ChartPartOut& c = ctx.chart_parts[i];
    std::string n = std::to_string(i + 1);
    EXPECT_EQ(c.name, "charts/chart" + n + ".xml");
    ASSERT_TRUE(c.workbook.has_value());
    EXPECT_EQ(c.workbook->name, "embeddings/Microsoft_Excel_Worksheet" + n + ".xlsx");
    ASSERT_EQ(c.relationships.size(), 1u);
    EXPECT_EQ(c.relationships[0].id, "rId1");
    EXPECT_EQ(c.relationships[0].target, "../embeddings/Microsoft_Excel_Worksheet" + n + ".xlsx");
    std::string xml(c.xml.begin(), c.xml.end());
    EXPECT_NE(xml.find(R"(<c:externalData r:id="rId1")"), std::string::npos);
  }
  // The kept workbook must arrive byte for byte. The one whose media id is not found is built from
  // the chart's data instead, and comparing it with a second call needs write_chart_workbook to
  // give the same bytes for the same data.
  EXPECT_EQ(as_text(ctx.chart_parts[1].workbook->data), "kept workbook");
  EXPECT_EQ(ctx.chart_parts[2].workbook->data, *write_chart_workbook(missing_workbook.data));
  // The unsupported chart has neither a workbook nor a relationship, yet it still uses up a chart
  // number.
  EXPECT_FALSE(ctx.chart_parts[3].workbook.has_value());
  EXPECT_TRUE(ctx.chart_parts[3].relationships.empty());
  EXPECT_EQ(ctx.chart_parts[3].name, "charts/chart4.xml");

  const auto& rels2 = slide2->part.relationships;
  // Relationship ids start again in each part although chart numbers do not, so the first chart of
  // the second slide is rId1 and points to chart3.xml.
  ASSERT_EQ(rels2.size(), 2u);
  EXPECT_EQ(rels2[0].target, "../charts/chart3.xml");
  EXPECT_EQ(rels2[1].target, "../charts/chart4.xml");
  EXPECT_NE(slide2->xml.find(R"(<c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart")"
                             R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
                             R"( r:id="rId1"/>)"),
            std::string::npos);
}

}  // namespace
}  // namespace dravo::pptx
