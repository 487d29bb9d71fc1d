#include "pptx/read/sections.hpp"

#include <gtest/gtest.h>

#include "pptx/package/package_fixture.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;

constexpr std::string_view kSectionUri = "{521415D9-36F7-43E2-AB2F-B90AF26B5E84}";

Presentation with_slides(std::vector<NodeId> ids) {
  Presentation p = presentation_with_size(12192000, 6858000);
  for (NodeId id : ids) {
    Slide s;
    s.id = id;
    p.slides.push_back(s);
  }
  return p;
}

std::string section_root(std::string_view sections, std::string_view uri = kSectionUri) {
  return R"(<p:presentation><p:extLst><p:ext uri="{OTHER}"><x:y/></p:ext><p:ext uri=")" + std::string(uri) +
         R"("><p14:sectionLst>)" + std::string(sections) + "</p14:sectionLst></p:ext></p:extLst></p:presentation>";
}

std::string section(std::string_view name, std::vector<std::string_view> ids) {
  std::string s = R"(<p14:section name=")" + std::string(name) + R"(" id="{G}"><p14:sldIdLst>)";
  for (auto id : ids) s += R"(<p14:sldId id=")" + std::string(id) + R"("/>)";
  return s + "</p14:sldIdLst></p14:section>";
}

TEST(Sections, ReadCases) {
  SlideNumbers numbers = {{256, 11}, {257, 12}, {258, 13}};
  struct Case {
    std::string xml;
    std::vector<Section> want;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {section_root(section("A", {"256", "257"}) + section("B", {"258"})), {{"A", {11, 12}}, {"B", {13}}}, {}},
      // Out of slide order: rebuilt in slide order, each slide staying in
      // the first section that listed it.
      {section_root(section("A", {"258"}) + section("B", {"256", "257"})),
       {{"A", {}}, {"B", {11, 12, 13}}},
       {"pptx.sections.reordered"}},
      // A slide in two sections stays in the first; an unknown or bad
      // number is skipped without a word.
      {section_root(section("A", {"256", "999", "x", "257"}) + section("B", {"257", "258"})),
       {{"A", {11, 12}}, {"B", {13}}},
       {}},
      // A name is kept untrimmed; an empty section stays.
      {section_root(section(" A ", {"256", "257", "258"}) + section("", {})), {{" A ", {11, 12, 13}}, {"", {}}}, {}},
      // An unlisted slide joins the section of the slide before it.
      {section_root(section("A", {"256"}) + section("B", {"258"})), {{"A", {11, 12}}, {"B", {13}}},
       {"pptx.sections.reordered"}},
      // Another uri, a lower-case one too, is not the section list.
      {section_root(section("A", {"256"}), "{521415d9-36f7-43e2-ab2f-b90af26b5e84}"), {}, {}},
      {"<p:presentation/>", {}, {}},
  };
  for (const Case& c : cases) {
    Presentation p = with_slides({11, 12, 13});
    WarningSink sink;
    read_sections(p, parse_xml(c.xml), numbers, sink);
    EXPECT_EQ(p.sections, c.want) << c.xml;
    EXPECT_EQ(codes(sink), c.warnings) << c.xml;
  }
}

struct ShowFixture {
  testing::PackageFixture f;
  SlideIdsByPart by_part = {{"/ppt/slides/slide1.xml", 21}, {"/ppt/slides/slide2.xml", 22}};
  ShowFixture() {
    f.part("/ppt/presentation.xml", "application/x", "<p:presentation/>")
        .rel("/ppt/presentation.xml", "rId1", "slide", "slides/slide1.xml")
        .rel("/ppt/presentation.xml", "rId2", "slide", "slides/slide2.xml")
        .rel("/ppt/presentation.xml", "rId3", "slide", "slides/slide9.xml")
        .rel("/ppt/presentation.xml", "rId4", "slide", "http://example.com/x.xml", true)
        .rel("/ppt/presentation.xml", "rId5", "slide", "../../../up.xml");
  }
  std::pair<std::vector<CustomShow>, std::vector<std::string>> read(std::string_view shows) {
    Presentation p = with_slides({21, 22});
    WarningSink sink;
    read_custom_shows(p, parse_xml("<p:presentation><p:custShowLst>" + std::string(shows) + "</p:custShowLst></p:presentation>"),
                      f.pkg, f.name("/ppt/presentation.xml"), by_part, sink);
    return {p.custom_shows, codes(sink)};
  }
};

TEST(CustomShows, ReadCases) {
  struct Case {
    std::string_view xml;
    std::vector<CustomShow> want;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {R"(<p:custShow name=" Short " id="1"><p:sldLst><p:sld r:id="rId2"/><p:sld r:id="rId1"/><p:sld r:id="rId2"/></p:sldLst></p:custShow>)",
       {{1, "Short", {22, 21, 22}}},
       {}},
      {R"(<p:custShow name="Short" id="1"/><p:custShow name="short" id="2"/><p:custShow name="Other" id="1"/>)"
       R"(<p:custShow name="Longer" id="3"/>)",
       {{1, "Short", {}}, {3, "Longer", {}}},
       {"pptx.customShow.dropped", "pptx.customShow.dropped"}},
      {R"(<p:custShow name="  " id="1"/><p:custShow id="2"/><p:custShow name="x"/><p:custShow name="y" id="-3"/>)",
       {},
       {"pptx.customShow.dropped x2", "pptx.customShow.noId x2"}},
      // Slides that are not read slides, external, unresolvable or unknown
      // ids: the show stays, with what it could resolve.
      {R"(<p:custShow name="S" id="4"><p:sldLst><p:sld r:id="rId3"/><p:sld r:id="rId4"/><p:sld r:id="rId5"/>)"
       R"(<p:sld r:id="rId77"/><p:sld/><p:sld r:id="rId1"/></p:sldLst></p:custShow>)",
       {{4, "S", {21}}},
       {"pptx.customShow.missingSlide x5"}},
      {R"(<p:other name="z" id="9"/>)", {}, {}},
  };
  for (const Case& c : cases) {
    ShowFixture fx;
    auto [shows, warnings] = fx.read(c.xml);
    EXPECT_EQ(shows, c.want) << c.xml;
    EXPECT_EQ(warnings, c.warnings) << c.xml;
  }
}

TEST(CustomShows, DroppedAndMissingSlideNameTheShow) {
  ShowFixture fx;
  Presentation p = with_slides({21});
  WarningSink sink;
  read_custom_shows(p, parse_xml(R"(<p:presentation><p:custShowLst><p:custShow name="A" id="1"/>)"
                                 R"(<p:custShow name=" a " id="2"/><p:custShow name="B" id="3"><p:sldLst>)"
                                 R"(<p:sld r:id="rId3"/></p:sldLst></p:custShow></p:custShowLst></p:presentation>)"),
                    fx.f.pkg, fx.f.name("/ppt/presentation.xml"), fx.by_part, sink);
  ASSERT_EQ(sink.warnings.size(), 2u);
  EXPECT_EQ(sink.warnings[0].text, "custom show \"a\" dropped (no or a duplicate name or id)");
  EXPECT_EQ(sink.warnings[1].text, "custom show \"B\": a slide that is not in the presentation dropped");
}

TEST(UnreadParts, OneWarningPerKind) {
  testing::PackageFixture f;
  f.part("/ppt/presentation.xml", "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml", "")
      .part("/ppt/slides/slide1.xml", "application/vnd.openxmlformats-officedocument.presentationml.slide+xml", "")
      .part("/ppt/slides/slide2.xml", "application/vnd.openxmlformats-officedocument.presentationml.slide+xml", "")
      .part("/ppt/media/a.png", "image/png", "")
      .part("/ppt/media/b.png", "image/png", "")
      .part("/ppt/media/c.jpeg", "image/jpeg", "")
      .part("/docProps/thumbnail.jpeg", "image/jpeg", "")
      .part("/ppt/notesSlides/notesSlide1.xml",
            "application/vnd.openxmlformats-officedocument.presentationml.notesSlide+xml", "")
      .part("/ppt/comments/comment1.xml", "application/vnd.openxmlformats-officedocument.presentationml.comments+xml", "")
      .part("/ppt/commentAuthors.xml", "application/vnd.openxmlformats-officedocument.presentationml.Comments+xml", "")
      .part("/ppt/slideMasters/slideMaster1.xml",
            "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml", "")
      .part("/ppt/theme/theme2.xml", "application/vnd.openxmlformats-officedocument.theme+xml", "")
      .part("/ppt/printerSettings/printerSettings1.bin",
            "application/vnd.openxmlformats-officedocument.presentationml.printerSettings", "")
      .part("/ppt/presProps.xml", "application/vnd.openxmlformats-officedocument.presentationml.presProps+xml", "");
  VisitedParts visited;
  part_set_insert(visited, "/ppt/presentation.xml");
  part_set_insert(visited, "/PPT/Slides/Slide1.xml");
  WarningSink sink;
  report_unread_parts(f.pkg, visited, sink);
  EXPECT_EQ(codes(sink), (std::vector<std::string>{"pptx.package.partDropped", "pptx.images.unused x3",
                                                   "pptx.notes.dropped", "pptx.comments.dropped",
                                                   "pptx.package.partDropped"}));
  ASSERT_EQ(sink.warnings.size(), 5u);
  EXPECT_EQ(sink.warnings[0].text,
            "part /ppt/slides/slide2.xml (application/vnd.openxmlformats-officedocument.presentationml.slide+xml) dropped");
  EXPECT_EQ(sink.warnings[4].params.at("part"), "/ppt/commentAuthors.xml");
}

}  // namespace
}  // namespace dravo::pptx
