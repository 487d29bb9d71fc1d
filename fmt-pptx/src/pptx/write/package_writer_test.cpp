// The package writer: the package plan (parts, numbers, relationships, part
// order), the presentation part, notes pages, masters and layouts, theme
// reuse, media naming and theme packages; written packages read back as
// the document they were written from.
#include "pptx/write/write_pptx.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/design/default_master.hpp"
#include "model/design/layouts.hpp"
#include "ooxml/package/read_package.hpp"
#include "ooxml/package/rels_xml.hpp"
#include "model/patch/text_upkeep.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/read/design_source.hpp"
#include "pptx/read/read_pptx.hpp"
#include "pptx/theme/theme_xml.hpp"
#include "pptx/masters/design_list.hpp"
#include "pptx/masters/master_write.hpp"
#include "pptx/write/notes_write.hpp"
#include "pptx/write/presentation_write.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

Bytes file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string text(const Bytes& b) { return std::string(as_text(b)); }

struct Written {
  Bytes bytes;
  ooxml::Package pkg;

  std::string part(std::string_view name) const {
    auto p = ooxml::package_get_part(pkg, name);
    return p ? std::string(as_text(p->data)) : std::string("(missing " + std::string(name) + ")");
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& p : pkg.parts) out.push_back(p.name.str());
    return out;
  }
  // "rId type-tail target" per relationship of the part.
  std::vector<std::string> rels(std::string_view source) const {
    std::vector<std::string> out;
    if (const auto* rs = ooxml::package_part_rels(pkg, source))
      for (const auto& r : *rs) out.push_back(r.id + " " + r.type.substr(r.type.rfind('/') + 1) + " " + r.target);
    return out;
  }
};

Written write(const Presentation& doc, const SaveOptions& options = {}) {
  auto bytes = write_pptx(doc, options);
  EXPECT_TRUE(bytes) << (bytes ? "" : fmt_pptx_error(bytes.error()));
  if (!bytes) return {};
  auto pkg = ooxml::read_package(*bytes);
  EXPECT_TRUE(pkg);
  return Written{std::move(*bytes), pkg ? std::move(*pkg) : ooxml::Package{}};
}

Presentation read(const Bytes& bytes) {
  auto r = read_pptx(bytes);
  EXPECT_TRUE(r) << (r ? "" : fmt_pptx_error(r.error()));
  return r ? std::move(r->presentation) : Presentation{};
}

// A document with `n` slides on the presentation's own design.
Presentation deck(std::size_t n) {
  Presentation p = presentation_with_size(12192000, 6858000);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(add_layout_slide(p, BuiltinLayout::titleOnly));
  return p;
}

// ---------------------------------------------------------------- presentation part

TEST(PresentationPart, WithoutSlidesHasNoSlideListAndItsRelationshipsMoveUp) {
  Written w = write(deck(0));
  const std::string xml = w.part("/ppt/presentation.xml");
  EXPECT_EQ(xml.find("p:sldIdLst"), std::string::npos);
  EXPECT_NE(xml.find("<p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"),
            std::string::npos);
  EXPECT_NE(xml.find("<p:sldSz cx=\"12192000\" cy=\"6858000\"/>"), std::string::npos);
  EXPECT_EQ(w.rels("/ppt/presentation.xml"),
            (std::vector<std::string>{"rId1 slideMaster slideMasters/slideMaster1.xml", "rId2 presProps presProps.xml",
                                      "rId3 viewProps viewProps.xml", "rId4 theme theme/theme1.xml",
                                      "rId5 tableStyles tableStyles.xml"}));
  EXPECT_EQ(w.part("/docProps/app.xml").find("<Slides>0</Slides>") != std::string::npos, true);
}

TEST(PresentationPart, SizesAreClampedToOneTo56Inches) {
  const std::pair<std::pair<std::int64_t, std::int64_t>, std::string> cases[] = {
      {{0, 0}, "<p:sldSz cx=\"914400\" cy=\"914400\"/>"},
      {{60000000, 6858000}, "<p:sldSz cx=\"51206400\" cy=\"6858000\"/>"},
      {{-5, 51206401}, "<p:sldSz cx=\"914400\" cy=\"51206400\"/>"},
  };
  for (const auto& [size, want] : cases) {
    Presentation p = deck(0);
    p.slide_size = SlideSize{size.first, size.second};
    EXPECT_NE(text(write_presentation_xml(p, {{"2147483648", "rId1"}}, std::nullopt)).find(want), std::string::npos)
        << want;
  }
}

TEST(PresentationPart, ShowsAndSectionsSkipSlidesThatAreGoneAndSlideOneIsRId2) {
  Presentation p = deck(3);
  const NodeId a = p.slides[0].id, b = p.slides[1].id, c = p.slides[2].id;
  p.custom_shows = {CustomShow{7, "Short", {c, 9999, a}}, CustomShow{8, "Empty", {}}};
  p.sections = {Section{"One", {a, 9999}}, Section{"Two", {}}, Section{"Three", {b, c}}};
  const std::string xml = text(write_presentation_xml(p, {{"2147483648", "rId1"}}, std::string("rId9")));
  EXPECT_NE(xml.find("<p:notesMasterIdLst><p:notesMasterId r:id=\"rId9\"/></p:notesMasterIdLst>"), std::string::npos);
  EXPECT_NE(xml.find("<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId2\"/><p:sldId id=\"257\" r:id=\"rId3\"/>"
                     "<p:sldId id=\"258\" r:id=\"rId4\"/></p:sldIdLst>"),
            std::string::npos);
  EXPECT_NE(xml.find("<p:custShowLst><p:custShow name=\"Short\" id=\"7\"><p:sldLst><p:sld r:id=\"rId4\"/>"
                     "<p:sld r:id=\"rId2\"/></p:sldLst></p:custShow><p:custShow name=\"Empty\" id=\"8\">"
                     "<p:sldLst></p:sldLst></p:custShow></p:custShowLst>"),
            std::string::npos);
  EXPECT_NE(xml.find("<p14:section name=\"One\" id=\"{5EC71000-5EC7-4E1D-8A3B-000000000001}\"><p14:sldIdLst>"
                     "<p14:sldId id=\"256\"/></p14:sldIdLst></p14:section><p14:section name=\"Two\" "
                     "id=\"{5EC71001-5EC7-4E1D-8A3B-000000000002}\"><p14:sldIdLst></p14:sldIdLst></p14:section>"
                     "<p14:section name=\"Three\" id=\"{5EC71002-5EC7-4E1D-8A3B-000000000003}\">"),
            std::string::npos);
  EXPECT_EQ(section_identifier(255), "{5EC710FF-5EC7-4E1D-8A3B-000000000100}");
}

TEST(PresentationPart, ExtensionListOnlyForSectionsOrNotesGuides) {
  Presentation p = deck(1);
  EXPECT_EQ(text(write_presentation_xml(p, {}, std::nullopt)).find("p:extLst"), std::string::npos);
  p.view.notes_guides = {Guide{GuideOrient::horizontal, 1587500, std::nullopt}};
  const std::string xml = text(write_presentation_xml(p, {}, std::nullopt));
  EXPECT_NE(xml.find("<p:extLst><p:ext uri=\"{2D200454-40CA-4A62-9FC3-DE9A4176ACB9}\"><p15:notesGuideLst "),
            std::string::npos);
  EXPECT_EQ(xml.find("sectionLst"), std::string::npos);
}

TEST(DocumentProperties, CorePropertiesAreFixed) {
  EXPECT_EQ(write_core_props(), write_core_props());
  EXPECT_EQ(write(deck(2)).part("/docProps/core.xml"), text(write_core_props()));
  EXPECT_NE(text(write_app_props(3)).find("<Application>Corvane</Application><Slides>3</Slides>"), std::string::npos);
}

// ---------------------------------------------------------------- notes

TEST(Notes, TextIsSplitIntoParagraphsAtLineFeedsOnly) {
  const std::string run_a = "<a:p><a:r><a:rPr lang=\"en-US\" dirty=\"0\"/><a:t>a</a:t></a:r></a:p>";
  const std::string run_b = "<a:p><a:r><a:rPr lang=\"en-US\" dirty=\"0\"/><a:t>b</a:t></a:r></a:p>";
  const std::pair<std::string, std::string> cases[] = {
      {"", "<a:p/>"},
      {"a\nb", run_a + run_b},
      {"a\n", run_a + "<a:p/>"},
      {"\n\n", "<a:p/><a:p/><a:p/>"},
      {"a\r\nb", "<a:p><a:r><a:rPr lang=\"en-US\" dirty=\"0\"/><a:t>a&#13;</a:t></a:r></a:p>" + run_b},
  };
  for (const auto& [notes, paragraphs] : cases) {
    const std::string xml = text(write_notes_slide(notes));
    EXPECT_NE(xml.find("<p:txBody><a:bodyPr/><a:lstStyle/>" + paragraphs + "</p:txBody>"), std::string::npos)
        << notes << "\n" << xml;
    EXPECT_NE(xml.find("<p:ph type=\"body\" idx=\"1\"/></p:nvPr></p:nvSpPr><p:spPr/>"), std::string::npos);
  }
}

TEST(Notes, MasterIsTheSameForEveryDocumentWithFramesAndColourMap) {
  const std::string xml = text(write_notes_master());
  EXPECT_EQ(xml, text(write_notes_master()));
  EXPECT_NE(xml.find("<p:cNvPr id=\"2\" name=\"Slide Image Placeholder 1\"/><p:cNvSpPr><a:spLocks noGrp=\"1\" "
                     "noRot=\"1\" noChangeAspect=\"1\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<a:off x=\"685800\" y=\"4400550\"/><a:ext cx=\"5486400\" cy=\"3600450\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\""), std::string::npos);
}

// ---------------------------------------------------------------- package plan

TEST(PackagePlan, NotesOfOneSlideOfThreeGiveOneNotesSlideAndTheNotesTheme) {
  Presentation p = deck(3);
  p.slides[1].notes = "Speaker text";
  Written w = write(p);
  const std::vector<std::string> names = w.names();
  const std::size_t layouts = p.layouts.size();
  std::vector<std::string> want{"/ppt/presentation.xml", "/ppt/slideMasters/slideMaster1.xml"};
  for (std::size_t j = 1; j <= layouts; ++j) want.push_back("/ppt/slideLayouts/slideLayout" + std::to_string(j) + ".xml");
  for (const char* rest : {"/ppt/slides/slide1.xml", "/ppt/slides/slide2.xml", "/ppt/slides/slide3.xml",
                           "/ppt/notesMasters/notesMaster1.xml", "/ppt/notesSlides/notesSlide2.xml",
                           "/ppt/theme/theme2.xml", "/ppt/theme/theme1.xml", "/ppt/presProps.xml",
                           "/ppt/viewProps.xml", "/ppt/tableStyles.xml", "/docProps/core.xml", "/docProps/app.xml"})
    want.push_back(rest);
  EXPECT_EQ(names, want);
  EXPECT_EQ(w.rels("/ppt/slides/slide2.xml").at(1), "rId2 notesSlide ../notesSlides/notesSlide2.xml");
  EXPECT_EQ(w.rels("/ppt/slides/slide1.xml").size(), 1u);
  EXPECT_EQ(w.rels("/ppt/notesSlides/notesSlide2.xml"),
            (std::vector<std::string>{"rId1 notesMaster ../notesMasters/notesMaster1.xml",
                                      "rId2 slide ../slides/slide2.xml"}));
  EXPECT_EQ(w.rels("/ppt/notesMasters/notesMaster1.xml"),
            (std::vector<std::string>{"rId1 theme ../theme/theme2.xml"}));
  EXPECT_EQ(w.rels("/ppt/presentation.xml").at(8), "rId9 notesMaster notesMasters/notesMaster1.xml");
  EXPECT_EQ(w.rels("/"), std::vector<std::string>{});
  ASSERT_TRUE(w.pkg.root_rels);
  EXPECT_EQ(w.pkg.root_rels->size(), 3u);
  // Empty notes are notes too.
  p.slides[1].notes = "";
  EXPECT_NE(write(p).part("/ppt/notesSlides/notesSlide2.xml").find("<a:p/>"), std::string::npos);
}

TEST(PackagePlan, TwoDesignsNumberTheirLayoutsAcrossAndTheirMastersAfterTheOwn) {
  Presentation p = deck(0);
  p.layouts.resize(3);
  Design second;
  second.id = 5;
  second.master = p.master;
  second.layouts = {p.layouts[0], p.layouts[1]};
  second.theme = p.theme;
  second.theme.name = "Second";
  p.designs.push_back(second);
  ASSERT_TRUE(add_layout_slide(p, BuiltinLayout::title));
  p.slides[0].design = 5;
  p.slides[0].notes = "n";
  // The second slide names a layout neither design has: its design gains it.
  ASSERT_TRUE(add_layout_slide(p, BuiltinLayout::blank));
  const auto list = build_design_list(p);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].layouts.size(), 4u);
  EXPECT_EQ(list[0].layouts.back().kind, LayoutKind(BuiltinLayout::blank));
  EXPECT_EQ(list[1].layout_offset, 4u);
  EXPECT_EQ(list[1].master_id, 2147483653u);
  EXPECT_EQ(list[1].master_number, 2u);

  Written w = write(p);
  EXPECT_EQ(w.rels("/ppt/slideMasters/slideMaster2.xml"),
            (std::vector<std::string>{"rId1 slideLayout ../slideLayouts/slideLayout5.xml",
                                      "rId2 slideLayout ../slideLayouts/slideLayout6.xml",
                                      "rId3 theme ../theme/theme2.xml"}));
  EXPECT_NE(w.part("/ppt/slideMasters/slideMaster2.xml")
                .find("<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483654\" r:id=\"rId1\"/><p:sldLayoutId "
                      "id=\"2147483655\" r:id=\"rId2\"/></p:sldLayoutIdLst>"),
            std::string::npos);
  // The first slide is on the second design, the second on the added blank layout.
  EXPECT_EQ(w.rels("/ppt/slides/slide1.xml").at(0), "rId1 slideLayout ../slideLayouts/slideLayout5.xml");
  EXPECT_EQ(w.rels("/ppt/slides/slide2.xml").at(0), "rId1 slideLayout ../slideLayouts/slideLayout4.xml");
  const auto pres = w.rels("/ppt/presentation.xml");
  EXPECT_EQ(pres.back(), "rId9 slideMaster slideMasters/slideMaster2.xml");
  EXPECT_EQ(pres.at(pres.size() - 2), "rId8 notesMaster notesMasters/notesMaster1.xml");
  EXPECT_NE(w.part("/ppt/presentation.xml").find("<p:sldMasterId id=\"2147483653\" r:id=\"rId9\"/>"), std::string::npos);
  EXPECT_NE(w.part("/ppt/theme/theme2.xml").find("name=\"Second\""), std::string::npos);
  EXPECT_NE(w.part("/ppt/theme/theme3.xml").find("<a:theme"), std::string::npos) << "the notes master's theme";

  const Presentation back = read(w.bytes);
  ASSERT_EQ(back.designs.size(), 1u);
  EXPECT_EQ(back.designs[0].theme.name, "Second");
  ASSERT_EQ(back.slides.size(), 2u);
  EXPECT_EQ(back.slides[0].design, back.designs[0].id);
  EXPECT_EQ(back.slides[1].layout, LayoutKind(BuiltinLayout::blank));
}

TEST(PackagePlan, KeptThemeBytesAreStoredWhileTheyReadAsTheDocumentsTheme) {
  Presentation p = deck(1);
  std::string kept = text(write_theme_xml(p.theme));
  kept.insert(kept.find("<a:theme"), "<!-- kept as it was -->");
  SaveOptions options;
  options.source_theme = Bytes(kept.begin(), kept.end());
  EXPECT_EQ(write(p, options).part("/ppt/theme/theme1.xml"), kept);
  p.theme.name = "Changed";
  EXPECT_EQ(write(p, options).part("/ppt/theme/theme1.xml"), text(write_theme_xml(p.theme)));
  options.source_theme = Bytes{'<', 'x'};
  EXPECT_EQ(write(p, options).part("/ppt/theme/theme1.xml"), text(write_theme_xml(p.theme)));
}

// The caller may say what the kept part reads as: the part is then kept
// while that theme is still the document's, without being read again.
TEST(PackagePlan, KeptThemeAsReadDecidesWithoutReadingThePart) {
  Presentation p = deck(1);
  std::string kept = text(write_theme_xml(p.theme));
  kept.insert(kept.find("<a:theme"), "<!-- kept as it was -->");
  const Theme as_read = p.theme;
  SaveOptions options;
  options.source_theme = Bytes(kept.begin(), kept.end());
  options.source_theme_read = &as_read;
  EXPECT_EQ(write(p, options).part("/ppt/theme/theme1.xml"), kept);
  p.theme.name = "Changed";
  EXPECT_EQ(write(p, options).part("/ppt/theme/theme1.xml"), text(write_theme_xml(p.theme)));
}

TEST(PackagePlan, MediaArePartsOnceNamedByFamilyAndSoundsComeLast) {
  Presentation p = deck(3);
  const MediaId png = *p.media.insert("image/png", Bytes{1, 2, 3});
  const MediaId wav = *p.media.insert("audio/wav", Bytes{4, 5});
  const MediaId jpg = *p.media.insert("image/jpg", Bytes{6});
  p.slides[0].background = Background{PictureFill{.media = png}};
  p.slides[1].background = Background{PictureFill{.media = png}};
  p.slides[2].background = Background{PictureFill{.media = jpg}};
  Transition t;
  t.kind = TransitionKind::fade;
  t.sound = TransitionSound{SoundPlay{wav, false}};
  p.slides[1].transition = t;
  p.slides[1].hidden = true;
  p.slides[1].show_master_shapes = false;
  Written w = write(p);
  auto names = w.names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "/ppt/media/image1.png"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "/ppt/media/media1.wav"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "/ppt/media/image2.jpeg"), 1);
  const auto rels = w.rels("/ppt/slides/slide2.xml");
  ASSERT_EQ(rels.size(), 3u);
  EXPECT_EQ(rels[1].substr(0, 10), "rId2 image");
  EXPECT_EQ(rels[2], "rId3 audio ../media/media1.wav");
  EXPECT_NE(w.part("/ppt/slides/slide2.xml").find("showMasterSp=\"0\" show=\"0\">"), std::string::npos);
  EXPECT_EQ(*ooxml::package_content_type_of(w.pkg, "/ppt/media/image2.jpeg"), "image/jpg");
  // The media parts hold the store's bytes.
  EXPECT_EQ(ooxml::package_get_part(w.pkg, "/ppt/media/media1.wav")->data.size(), 2u);

  p.slides[2].background = Background{PictureFill{.media = 99}};
  auto failed = write_pptx(p, {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(fmt_pptx_error(failed.error()), "invalid presentation: a shape references missing media 99");
}

TEST(PackagePlan, DateFieldsShowTheSavesTextsAndAnAnimationOffItsSlideFailsTheWrite) {
  Presentation p = deck(1);
  ShapeAuto* text_shape = nullptr;
  for (Shape& s : p.slides[0].shapes)
    if (auto* a = std::get_if<ShapeAuto>(&s.kind); a && a->text) text_shape = a;
  ASSERT_NE(text_shape, nullptr);
  TextRun date;
  date.text = "as read";
  date.field = TextField{FieldDateTime{1}};
  ensure_one_paragraph(text_shape->text->paragraphs);
  text_shape->text->paragraphs.front().runs.push_back(date);
  SaveOptions options;
  options.date_texts = {{1, "19 December 2026"}};
  EXPECT_NE(write(p, options).part("/ppt/slides/slide1.xml").find("19 December 2026"), std::string::npos);

  Animation a;
  a.id = 9;
  a.shape = 4242;
  p.slides[0].animations.push_back(a);
  auto failed = write_pptx(p, options);
  ASSERT_FALSE(failed);
  EXPECT_EQ(fmt_pptx_error(failed.error()), "invalid presentation: animation 9 targets a shape that is not on slide 1");
}

TEST(PackagePlan, TheSameDocumentGivesTheSameBytes) {
  Presentation p = deck(2);
  p.slides[0].notes = "x";
  EXPECT_EQ(write(p).bytes, write(p).bytes);
}

// ---------------------------------------------------------------- masters and layouts

TEST(MasterParts, HeaderFooterFlagsGuidesAndLayoutTypes) {
  Presentation p = deck(1);
  p.master.header_footer = HeaderFooter{HfDateOff{}, std::string(), true, true};
  p.master.guides = {Guide{GuideOrient::horizontal, 1587500, std::nullopt},
                     Guide{GuideOrient::vertical, -794, std::string("00FF00")}};
  Layout custom = p.layouts[1];
  custom.kind = LayoutKind::custom("Mine");
  custom.name = "";
  p.layouts.push_back(custom);
  p.layouts[0].name = "";
  Written w = write(p);
  const std::string master = w.part("/ppt/slideMasters/slideMaster1.xml");
  EXPECT_NE(master.find("<p:hf sldNum=\"1\" hdr=\"0\" ftr=\"1\" dt=\"0\"/>"), std::string::npos);
  EXPECT_NE(master.find("<p:ext uri=\"{27BBF7A9-308A-43DC-89C8-2F10F3537804}\"><p15:sldGuideLst "), std::string::npos);
  EXPECT_NE(master.find("<p15:guide id=\"1\" orient=\"horz\" pos=\"1000\" userDrawn=\"1\"><p15:clr><a:srgbClr "
                        "val=\"FBAE40\"/></p15:clr></p15:guide><p15:guide id=\"2\" pos=\"-1\" userDrawn=\"1\">"
                        "<p15:clr><a:srgbClr val=\"00FF00\"/>"),
            std::string::npos);
  std::size_t title_hf = 0;
  for (std::size_t j = 1; j <= p.layouts.size(); ++j) {
    const std::string layout = w.part("/ppt/slideLayouts/slideLayout" + std::to_string(j) + ".xml");
    const bool title = layout.find("type=\"title\" preserve=\"1\"") != std::string::npos;
    const bool hf = layout.find("<p:hf sldNum=\"0\" hdr=\"0\" ftr=\"0\" dt=\"0\"/>") != std::string::npos;
    EXPECT_EQ(title, hf) << j;
    title_hf += hf;
  }
  EXPECT_EQ(title_hf, 1u);
  const std::string first = w.part("/ppt/slideLayouts/slideLayout1.xml");
  EXPECT_NE(first.find("<p:cSld name=\"Title Slide\">"), std::string::npos);
  const std::string last = w.part("/ppt/slideLayouts/slideLayout" + std::to_string(p.layouts.size()) + ".xml");
  EXPECT_NE(last.find("type=\"cust\" preserve=\"1\""), std::string::npos);
  EXPECT_NE(last.find("<p:cSld name=\"Mine\">"), std::string::npos);
}

TEST(MasterParts, ALayoutPlaceholderWritesItsFrameOnlyWhenItDiffersFromTheMasters) {
  Presentation p = deck(0);
  p.layouts.resize(1);
  Layout& layout = p.layouts[0];
  layout.placeholders.clear();
  const PlaceholderDef* master_title = find_placeholder_by_type(p.master.placeholders, PlaceholderKind::title);
  ASSERT_NE(master_title, nullptr);
  PlaceholderDef same = *master_title;
  PlaceholderDef turned = *master_title;
  turned.transform.rotation_deg += 1;
  layout.placeholders = {same, turned};
  const std::string xml = write(p).part("/ppt/slideLayouts/slideLayout1.xml");
  const std::size_t first = xml.find("<p:sp>");
  const std::size_t second = xml.find("<p:sp>", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(xml.substr(first, second - first).find("<a:xfrm"), std::string::npos);
  EXPECT_NE(xml.substr(second).find("<a:xfrm rot=\"60000\""), std::string::npos);
}

// ---------------------------------------------------------------- theme packages

// A document whose first layout carries the first chart of a corpus deck.
Presentation with_chart_on_layout() {
  Presentation p = read(file_bytes(kCorpus / "cht-charts.pptx"));
  for (const Slide& s : p.slides)
    for (const Shape& shape : s.shapes)
      if (std::holds_alternative<ShapeChart>(shape.kind)) {
        p.layouts[0].shapes.push_back(shape);
        return p;
      }
  ADD_FAILURE() << "no chart in the corpus deck";
  return p;
}

TEST(ThemePackage, ChartsOfTheDesignAreStoredWithTheirRelationships) {
  const Presentation p = with_chart_on_layout();
  auto bytes = write_theme_package(p);
  ASSERT_TRUE(bytes) << fmt_pptx_error(bytes.error());
  auto pkg = ooxml::read_package(*bytes);
  ASSERT_TRUE(pkg);
  const Written w{*bytes, std::move(*pkg)};
  const auto layout_rels = w.rels("/theme/slideLayouts/slideLayout1.xml");
  std::string chart_target;
  for (const std::string& r : layout_rels)
    if (r.find(" chart ") != std::string::npos) chart_target = r.substr(r.rfind(' ') + 1);
  ASSERT_EQ(chart_target, "../charts/chart1.xml");
  EXPECT_NE(w.part("/theme/charts/chart1.xml").find("<c:chartSpace"), std::string::npos);
  for (const std::string& r : w.rels("/theme/charts/chart1.xml")) {
    const std::string target = r.substr(r.rfind(' ') + 1);
    ASSERT_EQ(target.rfind("../embeddings/", 0), 0u) << r;
    EXPECT_TRUE(ooxml::package_get_part(w.pkg, "/theme/embeddings/" + target.substr(14))) << r;
  }
  // The design reads back with the chart on its layout.
  auto back = read_design_source(*bytes, p.slide_size.width, p.slide_size.height);
  ASSERT_TRUE(back) << fmt_pptx_error(back.error());
  bool chart = false;
  for (const Layout& l : back->presentation.layouts)
    for (const Shape& s : l.shapes) chart = chart || std::holds_alternative<ShapeChart>(s.kind);
  EXPECT_TRUE(chart);
  EXPECT_EQ(back->presentation.theme, p.theme);
  EXPECT_EQ(back->presentation.master, p.master);
}

TEST(ThemePackage, APictureBackgroundOfTheMasterIsStoredUnderTheme) {
  Presentation p = deck(0);
  p.master.background = Background{PictureFill{.media = *p.media.insert("image/png", Bytes{9, 9})}};
  auto bytes = write_theme_package(p);
  ASSERT_TRUE(bytes);
  auto pkg = ooxml::read_package(*bytes);
  ASSERT_TRUE(pkg);
  EXPECT_TRUE(ooxml::package_get_part(*pkg, "/theme/media/image1.png"));
  EXPECT_EQ(pkg->parts.front().name.str(), "/theme/theme/theme1.xml");
  auto back = read_design_source(*bytes, 12192000, 6858000);
  ASSERT_TRUE(back) << fmt_pptx_error(back.error());
  EXPECT_EQ(back->presentation.master.background.index(), p.master.background.index());
}

// ---------------------------------------------------------------- read back

TEST(ReadBack, AWrittenDeckReadsBackAsWrittenAndWritesTheSameBytesAgain) {
  Presentation p = deck(3);
  p.slides[0].notes = "first\nsecond";
  p.slides[2].hidden = true;
  p.sections = {Section{"Intro", {p.slides[0].id}}, Section{"Rest", {p.slides[1].id, p.slides[2].id}}};
  p.custom_shows = {CustomShow{1, "Two", {p.slides[2].id, p.slides[0].id}}};
  p.master.guides = {Guide{GuideOrient::vertical, 15875, std::string("FF0000")}};
  p.view.notes_guides = {Guide{GuideOrient::horizontal, 3175000, std::nullopt}};
  Transition t;
  t.kind = TransitionKind::push;
  t.duration_ms = 700;
  p.slides[1].transition = t;

  const Written first = write(p);
  Presentation back = read(first.bytes);
  ASSERT_EQ(back.slides.size(), 3u);
  EXPECT_EQ(back.slides[0].notes, "first\nsecond");
  EXPECT_FALSE(back.slides[1].notes);
  EXPECT_TRUE(back.slides[2].hidden);
  ASSERT_EQ(back.sections.size(), 2u);
  EXPECT_EQ(back.sections[1].name, "Rest");
  EXPECT_EQ(back.sections[1].slide_ids, (std::vector<std::uint64_t>{back.slides[1].id, back.slides[2].id}));
  ASSERT_EQ(back.custom_shows.size(), 1u);
  EXPECT_EQ(back.custom_shows[0].slide_ids, (std::vector<std::uint64_t>{back.slides[2].id, back.slides[0].id}));
  EXPECT_EQ(back.master.guides, p.master.guides);
  EXPECT_EQ(back.view.notes_guides, p.view.notes_guides);
  ASSERT_TRUE(back.slides[1].transition);
  EXPECT_EQ(back.slides[1].transition->kind, TransitionKind::push);
  EXPECT_EQ(back.theme, p.theme);
  EXPECT_EQ(back.master, p.master);

  const Written second = write(back);
  Presentation again = read(second.bytes);
  again.table_styles = back.table_styles;
  EXPECT_TRUE(again == back);
  EXPECT_EQ(write(again).bytes, second.bytes);
}

// A layout that maps the logical colours its own way (a dark layout under a
// light master) is written with that map, and the slides under it with
// their colours through it: both read back as they were.
TEST(ReadBack, ALayoutsOwnColourMapIsKeptAndItsSlidesAreWrittenThroughIt) {
  Presentation p = deck(2);
  p.slides[1].layout = LayoutKind(BuiltinLayout::blank);
  Layout* dark = nullptr;
  for (Layout& l : p.layouts)
    if (l.kind == LayoutKind(BuiltinLayout::titleOnly)) dark = &l;
  ASSERT_TRUE(dark);
  dark->color_map = ColorMap{ThemeColorSlot::dark1, ThemeColorSlot::light1, ThemeColorSlot::dark2, ThemeColorSlot::light2};
  Shape box;
  box.id = p.next_id++;
  box.name = "Box";
  box.transform = Transform{914400, 914400, 1828800, 914400};
  box.kind = ShapeAuto{Preset(PresetKind::rect), {}, std::nullopt};
  box.fill = Fill{Color{ColorTheme{ThemeColorSlot::dark1, 0}}};
  p.slides[0].shapes.push_back(box);
  box.id = p.next_id++;
  p.slides[1].shapes.push_back(box);

  const Written w = write(p);
  std::string layout;
  for (const std::string& name : w.names())
    if (name.starts_with("/ppt/slideLayouts/") && w.part(name).find("type=\"titleOnly\"") != std::string::npos)
      layout = w.part(name);
  EXPECT_NE(layout.find("<p:clrMapOvr><a:overrideClrMapping bg1=\"dk1\" tx1=\"lt1\" bg2=\"dk2\" tx2=\"lt2\""),
            std::string::npos)
      << layout;
  // Dark 1 is bg1 under the layout's map, tx1 under the master's.
  EXPECT_NE(w.part("/ppt/slides/slide1.xml").find("<a:schemeClr val=\"bg1\"/>"), std::string::npos);
  EXPECT_NE(w.part("/ppt/slides/slide2.xml").find("<a:schemeClr val=\"tx1\"/>"), std::string::npos);

  Presentation back = read(w.bytes);
  const Layout* read_dark = nullptr;
  for (const Layout& l : back.layouts)
    if (l.kind == LayoutKind(BuiltinLayout::titleOnly)) read_dark = &l;
  ASSERT_TRUE(read_dark);
  EXPECT_EQ(read_dark->color_map, dark->color_map);
  ASSERT_EQ(back.slides.size(), 2u);
  for (std::size_t i = 0; i < back.slides.size(); ++i) {
    ASSERT_EQ(back.slides[i].shapes.size(), p.slides[i].shapes.size());
    EXPECT_EQ(back.slides[i].shapes.back().fill, box.fill) << "slide " << i + 1;
  }
  // A layout on the master's map keeps none of its own.
  for (const Layout& l : back.layouts) {
    if (&l != read_dark) {
      EXPECT_FALSE(l.color_map) << layout_display_name(l);
    }
  }
}

TEST(ReadBack, EveryCorpusDeckWritesTheSameBytesTwiceAndReadsBack) {
  std::size_t decks = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename().string();
    auto in = read_pptx(file_bytes(entry.path()));
    if (!in) continue;  // the reader's own tests cover what it refuses
    ++decks;
    auto out = write_pptx(in->presentation, SaveOptions{in->theme_xml, {}});
    ASSERT_TRUE(out) << name << ": " << fmt_pptx_error(out.error());
    EXPECT_EQ(*write_pptx(in->presentation, SaveOptions{in->theme_xml, {}}), *out) << name;
    auto back = read_pptx(*out);
    ASSERT_TRUE(back) << name << ": " << fmt_pptx_error(back.error());
    EXPECT_EQ(back->presentation.slides.size(), in->presentation.slides.size()) << name;
    EXPECT_EQ(back->presentation.theme, in->presentation.theme) << name;
    EXPECT_EQ(back->presentation.master, in->presentation.master) << name;
    EXPECT_EQ(back->presentation.sections, in->presentation.sections) << name;
    EXPECT_EQ(back->presentation.custom_shows, in->presentation.custom_shows) << name;
  }
  EXPECT_GT(decks, 0u);
}

}  // namespace
}  // namespace dravo::pptx
