#include "pptx/read/read_pptx.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pptx/read/design_source.hpp"
#include "pptx/package/package_fixture.hpp"
#include "model/design/default_theme.hpp"
#include "model/design/layouts.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::PackageFixture;

constexpr std::string_view kPresType =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
constexpr std::string_view kMasterType = "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml";
constexpr std::string_view kLayoutType = "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml";
constexpr std::string_view kSlideType = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
constexpr std::string_view kThemeType = "application/vnd.openxmlformats-officedocument.theme+xml";
constexpr std::string_view kPresPropsType =
    "application/vnd.openxmlformats-officedocument.presentationml.presProps+xml";

std::string master_xml(std::string_view name, std::string_view layout_ids = "", std::string_view extra = "") {
  return R"(<p:sldMaster><p:cSld name=")" + std::string(name) +
         R"("><p:spTree><p:sp><p:nvSpPr><p:cNvPr id="2" name="Title 1"/><p:cNvSpPr/><p:nvPr><p:ph type="title"/>)"
         R"(</p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x="10" y="20"/><a:ext cx="300" cy="400"/></a:xfrm></p:spPr>)"
         R"(</p:sp></p:spTree></p:cSld><p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1"/>)"
         R"(<p:sldLayoutIdLst>)" +
         std::string(layout_ids) + "</p:sldLayoutIdLst>" + std::string(extra) + "</p:sldMaster>";
}

std::string layout_xml(std::string_view type, std::string_view name, std::string_view shapes = "",
                       std::string_view extra = "") {
  std::string t = type.empty() ? "" : R"( type=")" + std::string(type) + R"(")";
  return "<p:sldLayout" + t + R"(><p:cSld name=")" + std::string(name) + R"("><p:spTree>)" + std::string(shapes) +
         "</p:spTree></p:cSld>" + std::string(extra) + "</p:sldLayout>";
}

std::string ph_shape(std::string_view type, std::string_view id = "5", std::string_view text = "") {
  std::string t = type.empty() ? "" : R"( type=")" + std::string(type) + R"(")";
  std::string body = text.empty() ? "" : R"(<p:txBody><a:bodyPr/><a:p><a:r><a:t>)" + std::string(text) +
                                             "</a:t></a:r></a:p></p:txBody>";
  return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::string(id) + R"(" name="P"/><p:cNvSpPr/><p:nvPr><p:ph)" + t +
         "/></p:nvPr></p:nvSpPr><p:spPr/>" + body + "</p:sp>";
}

std::string slide_xml(std::string_view shapes = "", std::string_view attrs = "") {
  return "<p:sld" + std::string(attrs) + "><p:cSld><p:spTree>" + std::string(shapes) + "</p:spTree></p:cSld></p:sld>";
}

// A presentation part with the given inner XML, its package relationship
// and its relationships added by the caller.
struct Deck {
  PackageFixture f;
  std::string main = "/ppt/presentation.xml";

  explicit Deck(std::string_view inner, std::string_view main_name = "/ppt/presentation.xml") : main(main_name) {
    f.part(main, kPresType, "<p:presentation>" + std::string(inner) + "</p:presentation>");
    f.rel("/", "rId1", "officeDocument", main.substr(1));
  }
  Deck& rel(std::string_view id, std::string_view type, std::string_view target) {
    f.rel(main, id, type, target);
    return *this;
  }
  std::expected<PptxReadResult, PptxError> read() const { return read_pptx(f.bytes()); }
  PptxReadResult ok() const {
    auto r = read();
    EXPECT_TRUE(r.has_value()) << (r ? "" : fmt_pptx_error(r.error()));
    return r ? std::move(*r) : PptxReadResult{};
  }
};

std::vector<std::string> codes(const PptxReadResult& r) {
  std::vector<std::string> out;
  for (const Warning& w : r.warnings.warnings)
    out.push_back(w.count == 1 ? w.code : w.code + " x" + std::to_string(w.count));
  return out;
}

TEST(ReadPptx, MainPartNamedByTheRelationshipAndSlideSize) {
  Deck d(R"(<p:sldSz cx="9144000" cy="5143500"/>)", "/ppt/main.xml");
  PptxReadResult r = d.ok();
  EXPECT_EQ(r.presentation.slide_size.width, 9144000);
  EXPECT_EQ(r.presentation.slide_size.height, 5143500);
  EXPECT_EQ(r.presentation.layouts.size(), 11u);

  // Sizes a file may not state are clamped into 1 to 56 inches a side, and
  // the layouts are laid out on the clamped size.
  struct Case {
    std::string_view size;
    std::int64_t w, h;
    std::vector<std::string> codes = {};
  };
  const std::vector<std::string> clamped = {"pptx.slide.sizeClamped"};
  for (const Case& c : {Case{R"(<p:sldSz cx="9144000"/>)", 12192000, 6858000},
                        Case{R"(<p:sldSz cx="9144000" cy="x"/>)", 12192000, 6858000},
                        Case{R"(<p:sldSz cx="-5" cy="7"/>)", 914400, 914400, clamped},
                        Case{R"(<p:sldSz cx="2147483647" cy="-1"/>)", 51206400, 914400, clamped},
                        Case{R"(<p:sldSz cx="914400" cy="51206400"/>)", 914400, 51206400},
                        Case{R"(<p:sldSz cx="18446744073709551616" cy="1e308"/>)", 51206400, 51206400, clamped},
                        Case{"", 12192000, 6858000}}) {
    PptxReadResult s = Deck(c.size).ok();
    EXPECT_EQ(s.presentation.slide_size.width, c.w) << c.size;
    EXPECT_EQ(s.presentation.slide_size.height, c.h) << c.size;
    EXPECT_EQ(codes(s), c.codes) << c.size;
    for (const Layout& l : s.presentation.layouts)
      for (const PlaceholderDef& ph : l.placeholders) {
        EXPECT_LE(ph.transform.x + ph.transform.w, c.w) << c.size;
        EXPECT_LE(ph.transform.y + ph.transform.h, c.h) << c.size;
      }
  }
  PptxReadResult huge = Deck(R"(<p:sldSz cx="2147483647" cy="-1"/>)").ok();
  ASSERT_EQ(huge.warnings.warnings.size(), 1u);
  EXPECT_EQ(huge.warnings.warnings[0].text, "slide size 2147483647 x -1 out of range, read as 51206400 x 914400");
  PptxReadResult past = Deck(R"(<p:sldSz cx="-18446744073709551616" cy="6858000"/>)").ok();
  ASSERT_EQ(past.warnings.warnings.size(), 1u);
  EXPECT_EQ(past.warnings.warnings[0].text,
            "slide size -18446744073709551616 x 6858000 out of range, read as 914400 x 6858000");
}

TEST(ReadPptx, Refusals) {
  PackageFixture none;
  none.part("/ppt/presentation.xml", kPresType, "<p:presentation/>");
  auto a = read_pptx(none.bytes());
  ASSERT_FALSE(a);
  EXPECT_EQ(fmt_pptx_error(a.error()), fmt_pptx_error(PptxError{PptxError::MissingPart{
                                           "officeDocument relationship (ppt/presentation.xml)"}}));
  PackageFixture absent;
  absent.part("/ppt/other.xml", kPresType, "<p:presentation/>").rel("/", "rId1", "officeDocument", "ppt/main.xml");
  auto b = read_pptx(absent.bytes());
  ASSERT_FALSE(b);
  ASSERT_TRUE(std::holds_alternative<PptxError::MissingPart>(b.error().value));
  EXPECT_EQ(std::get<PptxError::MissingPart>(b.error().value).what, "/ppt/main.xml");
  Deck broken("<p:sldIdLst>");
  auto c = broken.read();
  ASSERT_FALSE(c);
  EXPECT_TRUE(std::holds_alternative<PptxError::Xml>(c.error().value));
  std::string junk = "not a zip";
  auto e = read_pptx(as_bytes(junk));
  ASSERT_FALSE(e);
  EXPECT_TRUE(std::holds_alternative<PptxError::Package>(e.error().value));
  // A slide entry whose part the package lacks fails the read.
  Deck missing(R"(<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst>)");
  missing.rel("rId2", "slide", "slides/slide1.xml");
  auto m = missing.read();
  ASSERT_FALSE(m);
  EXPECT_EQ(std::get<PptxError::MissingPart>(m.error().value).what, "/ppt/slides/slide1.xml");
  // No p:cSld.
  Deck no_csld(R"(<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst>)");
  no_csld.rel("rId2", "slide", "slides/slide1.xml").f.part("/ppt/slides/slide1.xml", kSlideType, "<p:sld/>");
  auto n = no_csld.read();
  ASSERT_FALSE(n);
  ASSERT_TRUE(std::holds_alternative<PptxError::Malformed>(n.error().value));
  EXPECT_EQ(std::get<PptxError::Malformed>(n.error().value).why, "no p:cSld");
}

// A package of another kind named .pptx, and a file that is no package
// but an OLE compound file, are refused in words that say what they are:
// opened, they would be empty presentations a save writes over the file.
TEST(ReadPptx, RefusesWhatIsNoPresentation) {
  struct Case {
    std::string_view content_type;
    std::string message;  // empty: read
  } cases[] = {
      {"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
       "not a presentation: the package's main part is a word-processing document"},
      {"application/vnd.ms-word.document.macroEnabled.main+xml",
       "not a presentation: the package's main part is a word-processing document"},
      {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
       "not a presentation: the package's main part is a spreadsheet"},
      {"application/xml", "not a presentation: the package's main part is of the type \"application/xml\""},
      {kPresType, ""},
      {"application/vnd.openxmlformats-officedocument.presentationml.slideshow.main+xml", ""},
      {"application/vnd.openxmlformats-officedocument.presentationml.template.main+xml", ""},
      {"application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml", ""},
      {"APPLICATION/vnd.ms-powerpoint.slideshow.macroenabled.main+xml", ""},
      {"application/vnd.ms-powerpoint.template.macroEnabled.main+xml", ""},
  };
  for (const Case& c : cases) {
    PackageFixture f;
    f.part("/word/document.xml", c.content_type, "<w:document><w:body/></w:document>")
        .rel("/", "rId1", "officeDocument", "word/document.xml");
    auto r = read_pptx(f.bytes());
    EXPECT_EQ(r ? std::string() : fmt_pptx_error(r.error()), c.message) << c.content_type;
    auto design = read_design_source(f.bytes(), 12192000, 6858000);
    EXPECT_EQ(design ? std::string() : fmt_pptx_error(design.error()), c.message) << c.content_type;
  }

  // The compound file's signature, then a directory naming its streams in
  // UTF-16.
  auto compound = [](std::string_view stream) {
    std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    bytes.resize(1024, '\0');
    for (char ch : stream) bytes += {ch, '\0'};
    bytes.resize(2048, '\0');
    return bytes;
  };
  for (const auto& [stream, message] :
       {std::pair<std::string_view, std::string_view>{"EncryptedPackage",
                                                      "the file is password-protected (encrypted) and cannot be opened"},
        {"PowerPoint Document",
         "not a presentation in the PPTX format: the file is in an older binary format (such as .ppt)"}}) {
    const std::string bytes = compound(stream);
    for (auto r : {read_pptx(as_bytes(bytes)), read_design_source(as_bytes(bytes), 12192000, 6858000)}) {
      ASSERT_FALSE(r) << stream;
      EXPECT_EQ(fmt_pptx_error(r.error()), message);
    }
  }
}

TEST(ReadPptx, SlideListEntries) {
  Deck d(R"(<p:sldIdLst><p:sldId id="256" r:id="rId2"/><p:sldId id="257" r:id="rId404"/>)"
         R"(<p:sldId r:id="rId3"/><p:sldId id="258"/><p:sldId id="259" r:id="rId2"/></p:sldIdLst>)"
         R"(<p:custShowLst><p:custShow name="S" id="1"><p:sldLst><p:sld r:id="rId2"/></p:sldLst></p:custShow>)"
         R"(</p:custShowLst>)");
  d.rel("rId2", "slide", "slides/slide1.xml").rel("rId3", "slide", "slides/slide2.xml");
  d.f.part("/ppt/slides/slide1.xml", kSlideType, slide_xml("", R"( show="0")"))
      .part("/ppt/slides/slide2.xml", kSlideType, slide_xml("", R"( show="maybe" showMasterSp="0")"));
  PptxReadResult r = d.ok();
  const auto& slides = r.presentation.slides;
  // The repeated part is read twice; dangling entries are dropped with one
  // merged warning.
  ASSERT_EQ(slides.size(), 3u);
  EXPECT_EQ(codes(r), std::vector<std::string>{"pptx.slide.dangling x2"});
  EXPECT_TRUE(slides[0].hidden);
  EXPECT_FALSE(slides[1].hidden);
  EXPECT_FALSE(slides[1].show_master_shapes);
  EXPECT_TRUE(slides[0].show_master_shapes);
  EXPECT_LT(slides[0].id, slides[1].id);
  EXPECT_LT(slides[1].id, slides[2].id);
  // The part maps to the second slide read from it.
  ASSERT_EQ(r.presentation.custom_shows.size(), 1u);
  EXPECT_EQ(r.presentation.custom_shows[0].slide_ids, std::vector<std::uint64_t>{slides[2].id});
  EXPECT_EQ(slides[0].layout, LayoutKind(BuiltinLayout::blank));
}

TEST(ReadPptx, ANumericIdBeforeTheRelationshipIdIsTriedFirst) {
  Deck d(R"(<p:sldIdLst><p:sldId id="rId2" r:id="rId3"/></p:sldIdLst><p:extLst>)"
         R"(<p:ext uri="{521415D9-36F7-43E2-AB2F-B90AF26B5E84}"><p14:sectionLst><p14:section name="A">)"
         R"(<p14:sldIdLst><p14:sldId id="256"/></p14:sldIdLst></p14:section></p14:sectionLst></p:ext></p:extLst>)");
  d.rel("rId2", "slide", "slides/slide1.xml").rel("rId3", "slide", "slides/slide2.xml");
  d.f.part("/ppt/slides/slide1.xml", kSlideType, slide_xml()).part("/ppt/slides/slide2.xml", kSlideType, slide_xml());
  PptxReadResult r = d.ok();
  ASSERT_EQ(r.presentation.slides.size(), 1u);
  // "rId2" is no number: nothing recorded, the section names no slide and
  // is repaired to hold it.
  ASSERT_EQ(r.presentation.sections.size(), 1u);
  EXPECT_EQ(r.presentation.sections[0].slide_ids, std::vector<std::uint64_t>{r.presentation.slides[0].id});
  EXPECT_EQ(codes(r), (std::vector<std::string>{"pptx.sections.reordered", "pptx.package.partDropped"}));
}

TEST(ReadPptx, ThemeBytesKeptOnlyWithoutRelationships) {
  const std::string theme = R"(<a:theme name="Mine"><a:themeElements/></a:theme>)";
  Deck plain("");
  plain.rel("rId5", "theme", "theme/theme1.xml").f.part("/ppt/theme/theme1.xml", kThemeType, theme);
  PptxReadResult a = plain.ok();
  EXPECT_EQ(a.presentation.theme.name, "Mine");
  ASSERT_TRUE(a.theme_xml);
  EXPECT_EQ(std::string(a.theme_xml->begin(), a.theme_xml->end()), theme);
  EXPECT_TRUE(codes(a).empty());

  Deck related("");
  related.rel("rId5", "theme", "theme/theme1.xml").f.part("/ppt/theme/theme1.xml", kThemeType, theme);
  related.f.rel("/ppt/theme/theme1.xml", "rId1", "image", "../media/image1.png");
  PptxReadResult b = related.ok();
  EXPECT_FALSE(b.theme_xml);
  ASSERT_EQ(b.warnings.warnings.size(), 1u);
  EXPECT_EQ(b.warnings.warnings[0].text,
            "/ppt/theme/theme1.xml: theme has its own relationships; a generated theme part is written");

  Deck bad("");
  bad.rel("rId5", "theme", "theme/theme1.xml").f.part("/ppt/theme/theme1.xml", kThemeType, "<a:theme>");
  EXPECT_FALSE(bad.read());
}

TEST(ReadPptx, PropertiesPartsAndNotesGuides) {
  Deck d(R"(<p:extLst><p:ext uri="{X}"><p15:notesGuideLst><p15:guide id="1" orient="horz" pos="8"/>)"
         R"(</p15:notesGuideLst></p:ext></p:extLst>)");
  d.rel("rId7", "presProps", "presProps.xml").f.part("/ppt/presProps.xml", kPresPropsType, "<p:presentationPr>");
  PptxReadResult r = d.ok();
  EXPECT_EQ(r.presentation.show_settings, ShowSettings{});
  EXPECT_TRUE(codes(r).empty());
  ASSERT_EQ(r.presentation.view.notes_guides.size(), 1u);
  EXPECT_EQ(r.presentation.view.notes_guides[0].pos, 12700);

  Deck e("");
  e.rel("rId7", "presProps", "presProps.xml")
      .f.part("/ppt/presProps.xml", kPresPropsType, R"(<p:presentationPr><p:showPr loop="1"/></p:presentationPr>)");
  EXPECT_TRUE(e.ok().presentation.show_settings.loop);
}

// Three masters: the first is the current design, the others designs 1 and
// 2; a slide on a layout of the second master gets design 1, and a slide
// link on that master's layout is resolved like any other.
TEST(ReadPptx, FurtherMastersBecomeDesigns) {
  Deck d(R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1m"/><p:sldMasterId r:id="rId2m"/>)"
         R"(<p:sldMasterId r:id="rId3m"/></p:sldMasterIdLst><p:sldIdLst><p:sldId id="256" r:id="rIdS1"/>)"
         R"(<p:sldId id="257" r:id="rIdS2"/></p:sldIdLst>)");
  d.rel("rId1m", "slideMaster", "slideMasters/slideMaster1.xml")
      .rel("rId2m", "slideMaster", "slideMasters/slideMaster2.xml")
      .rel("rId3m", "slideMaster", "slideMasters/slideMaster3.xml")
      .rel("rIdS1", "slide", "slides/slide1.xml")
      .rel("rIdS2", "slide", "slides/slide2.xml");
  auto& f = d.f;
  f.part("/ppt/slideMasters/slideMaster1.xml", kMasterType,
         master_xml("First", R"(<p:sldLayoutId id="1" r:id="rId1"/>)"))
      .rel("/ppt/slideMasters/slideMaster1.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
      .part("/ppt/slideLayouts/slideLayout1.xml", kLayoutType, layout_xml("title", "Title Slide"))
      .part("/ppt/slideMasters/slideMaster2.xml", kMasterType,
            master_xml("Second", R"(<p:sldLayoutId id="2" r:id="rId1"/>)"))
      .rel("/ppt/slideMasters/slideMaster2.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout2.xml")
      .rel("/ppt/slideMasters/slideMaster2.xml", "rId9", "theme", "../theme/theme2.xml")
      .part("/ppt/theme/theme2.xml", kThemeType, R"(<a:theme name="Second theme"><a:themeElements/></a:theme>)")
      .rel("/ppt/theme/theme2.xml", "rId1", "image", "../media/x.png")
      .part("/ppt/slideLayouts/slideLayout2.xml", kLayoutType,
            layout_xml("obj", "Mine",
                       R"(<p:sp><p:nvSpPr><p:cNvPr id="9" name="Link"><a:hlinkClick r:id="rL1"/></p:cNvPr>)"
                       R"(<p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x="1" y="1"/><a:ext cx="5" cy="5"/>)"
                       R"(</a:xfrm><a:prstGeom prst="rect"/></p:spPr></p:sp>)"
                       R"(<p:sp><p:nvSpPr><p:cNvPr id="10" name="Gone"><a:hlinkClick r:id="rL2"/></p:cNvPr>)"
                       R"(<p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x="1" y="1"/><a:ext cx="5" cy="5"/>)"
                       R"(</a:xfrm><a:prstGeom prst="rect"/></p:spPr></p:sp>)"))
      .rel("/ppt/slideLayouts/slideLayout2.xml", "rL1", "slide", "../slides/slide1.xml")
      .rel("/ppt/slideLayouts/slideLayout2.xml", "rL2", "slide", "../slides/slide9.xml")
      .part("/ppt/slideMasters/slideMaster3.xml", kMasterType, master_xml("Third"))
      .part("/ppt/slides/slide1.xml", kSlideType, slide_xml(ph_shape("title")))
      .rel("/ppt/slides/slide1.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
      .part("/ppt/slides/slide2.xml", kSlideType, slide_xml(ph_shape("title") + ph_shape("", "6")))
      .rel("/ppt/slides/slide2.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout2.xml");
  PptxReadResult r = d.ok();
  const Presentation& p = r.presentation;
  EXPECT_EQ(p.master.name, "First");
  ASSERT_EQ(p.designs.size(), 2u);
  EXPECT_EQ(p.designs[0].id, 1u);
  EXPECT_EQ(p.designs[0].master.name, "Second");
  EXPECT_EQ(p.designs[0].theme.name, "Second theme");
  EXPECT_EQ(p.designs[1].id, 2u);
  EXPECT_EQ(p.designs[1].master.name, "Third");
  EXPECT_EQ(p.designs[1].theme, default_theme_with_fonts());
  // Each master ends with all eleven built-in kinds; a file layout first.
  EXPECT_EQ(p.layouts.size(), 11u);
  ASSERT_EQ(p.designs[0].layouts.size(), 11u);
  EXPECT_EQ(p.designs[0].layouts[0].kind, LayoutKind(BuiltinLayout::titleContent));
  EXPECT_EQ(p.designs[0].layouts[0].name, "Mine");
  EXPECT_EQ(p.designs[1].layouts.size(), 11u);
  ASSERT_EQ(p.slides.size(), 2u);
  EXPECT_EQ(p.slides[0].design, std::nullopt);
  EXPECT_EQ(p.slides[0].layout, LayoutKind(BuiltinLayout::title));
  EXPECT_EQ(p.slides[1].design, 1u);
  EXPECT_EQ(p.slides[1].layout, LayoutKind(BuiltinLayout::titleContent));
  // The link to slide 1 on the further design's layout is a jump; the one to
  // a slide that was not read is dropped with its warning. No marker stays.
  const auto& shapes = p.designs[0].layouts[0].shapes;
  ASSERT_EQ(shapes.size(), 2u);
  ASSERT_TRUE(shapes[0].click_action);
  EXPECT_EQ(shapes[0].click_action->target, LinkTarget(SlideRef(std::uint64_t{p.slides[0].id})));
  EXPECT_FALSE(shapes[1].click_action);
  std::string json = pptx_read_result_json(r);
  EXPECT_EQ(json.find("\\u0000"), std::string::npos);
  // The further theme's relationships raise nothing.
  EXPECT_EQ(codes(r), (std::vector<std::string>{"pptx.link.missingSlide"}));
}

std::string filled_shape(std::string_view id, std::string_view scheme) {
  return R"(<p:sp><p:nvSpPr><p:cNvPr id=")" + std::string(id) + R"(" name="Box"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>)"
         R"(<p:spPr><a:xfrm><a:off x="1" y="1"/><a:ext cx="5" cy="5"/></a:xfrm><a:prstGeom prst="rect"/>)"
         R"(<a:solidFill><a:schemeClr val=")" + std::string(scheme) + R"("/></a:solidFill></p:spPr></p:sp>)";
}

ThemeColorSlot fill_slot(const Shape& s) {
  const auto* c = std::get_if<Color>(&s.fill);
  const auto* t = c ? std::get_if<ColorTheme>(c) : nullptr;
  EXPECT_TRUE(t) << s.name;
  return t ? t->slot : ThemeColorSlot::followedHyperlink;
}

// A layout with a colour map of its own keeps it; its markup and the slides
// under it (with none of their own) read through it, a slide's own wins.
TEST(ReadPptx, ALayoutsColourMapOverrideReadsItsSlides) {
  Deck d(R"(<p:sldMasterIdLst><p:sldMasterId r:id="rId1m"/></p:sldMasterIdLst><p:sldIdLst>)"
         R"(<p:sldId id="256" r:id="rIdS1"/><p:sldId id="257" r:id="rIdS2"/><p:sldId id="258" r:id="rIdS3"/></p:sldIdLst>)");
  d.rel("rId1m", "slideMaster", "slideMasters/slideMaster1.xml")
      .rel("rIdS1", "slide", "slides/slide1.xml")
      .rel("rIdS2", "slide", "slides/slide2.xml")
      .rel("rIdS3", "slide", "slides/slide3.xml");
  const std::string dark = R"(<p:clrMapOvr><a:overrideClrMapping bg1="dk1" tx1="lt1" bg2="dk2" tx2="lt2"/></p:clrMapOvr>)";
  d.f.part("/ppt/slideMasters/slideMaster1.xml", kMasterType,
           master_xml("M", R"(<p:sldLayoutId id="1" r:id="rId1"/><p:sldLayoutId id="2" r:id="rId2"/>)"))
      .rel("/ppt/slideMasters/slideMaster1.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
      .rel("/ppt/slideMasters/slideMaster1.xml", "rId2", "slideLayout", "../slideLayouts/slideLayout2.xml")
      .part("/ppt/slideLayouts/slideLayout1.xml", kLayoutType, layout_xml("title", "Dark", filled_shape("3", "tx1"), dark))
      .part("/ppt/slideLayouts/slideLayout2.xml", kLayoutType,
            layout_xml("blank", "Plain", "", "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>"))
      .part("/ppt/slides/slide1.xml", kSlideType,
            "<p:sld><p:cSld><p:spTree>" + filled_shape("2", "bg1") +
                "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>")
      .rel("/ppt/slides/slide1.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
      .part("/ppt/slides/slide2.xml", kSlideType,
            "<p:sld><p:cSld><p:spTree>" + filled_shape("2", "bg1") +
                R"(</p:spTree></p:cSld><p:clrMapOvr><a:overrideClrMapping bg1="lt2" tx1="dk1" bg2="lt1" tx2="dk2"/>)"
                "</p:clrMapOvr></p:sld>")
      .rel("/ppt/slides/slide2.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
      .part("/ppt/slides/slide3.xml", kSlideType, slide_xml(filled_shape("2", "bg1")))
      .rel("/ppt/slides/slide3.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout2.xml");
  PptxReadResult r = d.ok();
  const Presentation& p = r.presentation;
  const Layout* title = nullptr;
  for (const Layout& l : p.layouts) {
    if (l.kind == LayoutKind(BuiltinLayout::title)) {
      title = &l;
    } else {
      EXPECT_FALSE(l.color_map) << layout_display_name(l);
    }
  }
  ASSERT_TRUE(title);
  EXPECT_EQ(title->color_map,
            (ColorMap{ThemeColorSlot::dark1, ThemeColorSlot::light1, ThemeColorSlot::dark2, ThemeColorSlot::light2}));
  ASSERT_EQ(title->shapes.size(), 1u);
  EXPECT_EQ(fill_slot(title->shapes[0]), ThemeColorSlot::light1);
  ASSERT_EQ(p.slides.size(), 3u);
  ASSERT_EQ(p.slides[0].shapes.size(), 1u);
  EXPECT_EQ(fill_slot(p.slides[0].shapes[0]), ThemeColorSlot::dark1);
  EXPECT_EQ(fill_slot(p.slides[1].shapes[0]), ThemeColorSlot::light2);
  EXPECT_EQ(fill_slot(p.slides[2].shapes[0]), ThemeColorSlot::light1);
}

TEST(ReadPptx, MasterFromTheRelationshipWithoutAnIdList) {
  Deck d("");
  d.rel("rId1m", "slideMaster", "slideMasters/slideMaster1.xml")
      .f.part("/ppt/slideMasters/slideMaster1.xml", kMasterType, master_xml("Related"));
  PptxReadResult r = d.ok();
  EXPECT_EQ(r.presentation.master.name, "Related");
  EXPECT_TRUE(codes(r).empty());
}

TEST(DesignSource, ThemePackages) {
  const std::string theme = R"(<a:theme name="Saved"><a:themeElements/></a:theme>)";
  auto package = [&](bool related_master, bool any_master) {
    PackageFixture f;
    f.part("/theme/theme/theme1.xml", kThemeType, theme).rel("/", "rId1", "officeDocument", "theme/theme/theme1.xml");
    if (any_master)
      f.part("/theme/slideMasters/slideMaster1.xml", kMasterType,
             master_xml("Saved master", R"(<p:sldLayoutId r:id="rId1"/>)"))
          .rel("/theme/slideMasters/slideMaster1.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
          .part("/theme/slideLayouts/slideLayout1.xml", kLayoutType, layout_xml("blank", "Blank"));
    if (related_master) f.rel("/theme/theme/theme1.xml", "rId1", "slideMaster", "../slideMasters/slideMaster1.xml");
    return f.bytes();
  };
  for (bool related : {true, false}) {
    auto r = read_design_source(package(related, true), 12192000, 6858000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->presentation.theme.name, "Saved");
    EXPECT_EQ(r->presentation.master.name, "Saved master");
    EXPECT_EQ(r->presentation.layouts[0].kind, LayoutKind(BuiltinLayout::blank));
    EXPECT_TRUE(r->presentation.slides.empty());
    ASSERT_TRUE(r->theme_xml);
    EXPECT_EQ(std::string(r->theme_xml->begin(), r->theme_xml->end()), theme);
    EXPECT_TRUE(r->warnings.warnings.empty());
  }
  auto bare = read_design_source(package(false, false), 12192000, 6858000);
  ASSERT_TRUE(bare.has_value());
  ASSERT_EQ(bare->warnings.warnings.size(), 1u);
  EXPECT_EQ(bare->warnings.warnings[0].code, "pptx.theme.noMaster");
  EXPECT_EQ(bare->presentation.master, presentation_with_size(12192000, 6858000).master);
  EXPECT_EQ(bare->presentation.layouts.size(), 11u);

  // A presentation is read in full with its own slide size.
  Deck deck(R"(<p:sldSz cx="9144000" cy="5143500"/>)");
  auto pres = read_design_source(deck.f.bytes(), 12192000, 6858000);
  ASSERT_TRUE(pres.has_value());
  EXPECT_EQ(pres->presentation.slide_size.width, 9144000);

  PackageFixture no_main;
  no_main.part("/a.xml", kThemeType, theme);
  auto refused = read_design_source(no_main.bytes(), 1, 1);
  ASSERT_FALSE(refused);
  EXPECT_EQ(std::get<PptxError::MissingPart>(refused.error().value).what, "officeDocument relationship");
}

}  // namespace
}  // namespace dravo::pptx
