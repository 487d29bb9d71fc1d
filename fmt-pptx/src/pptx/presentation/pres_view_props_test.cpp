#include "pptx/presentation/pres_view_props.hpp"

#include <gtest/gtest.h>

#include <string>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;

std::string body(const Bytes& bytes) {
  std::string s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return s.substr(ooxml::kXmlDeclaration.size());
}

constexpr std::string_view kNs =
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";

ShowSettings pres(std::string_view show_pr) {
  return read_pres_props(parse_xml(std::string("<p:presentationPr>") + std::string(show_pr) + "</p:presentationPr>"));
}

TEST(PresProps, DefaultsWriteAnEmptyRootAndMediaControlsTheirExtension) {
  EXPECT_EQ(body(write_pres_props({})), "<p:presentationPr" + std::string(kNs) + "/>");
  ShowSettings s;
  s.show_media_controls = false;
  EXPECT_EQ(body(write_pres_props(s)),
            "<p:presentationPr" + std::string(kNs) +
                R"(><p:showPr><p:present/><p:sldAll/><p:extLst><p:ext uri="{2FDB2607-1784-4EEB-B798-7EB5836EED8A}">)"
                R"(<p14:showMediaCtrls xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main" val="0"/>)"
                R"(</p:ext></p:extLst></p:showPr></p:presentationPr>)");
}

TEST(PresProps, ReadCases) {
  struct Case {
    std::string_view xml;
    ShowSettings want;
  };
  auto with = [](auto f) {
    ShowSettings s;
    f(s);
    return s;
  };
  const Case cases[] = {
      {"", {}},
      {"<p:showPr/>", {}},
      {R"(<p:showPr loop="1" showNarration="0" showAnimation="false" useTimings="0"/>)", with([](ShowSettings& s) {
         s.loop = true;
         s.without_narration = true;
         s.without_animation = true;
         s.use_timings = false;
       })},
      {R"(<p:showPr loop="yes" useTimings="maybe" showNarration="1"/>)", {}},
      {R"(<p:showPr><p:sldRg st="2" end="5"/></p:showPr>)", with([](ShowSettings& s) { s.range = SlideRange{2, 5}; })},
      {R"(<p:showPr><p:sldRg st="3" end="2"/></p:showPr>)", {}},
      {R"(<p:showPr><p:sldRg st="0" end="2"/></p:showPr>)", {}},
      {R"(<p:showPr><p:sldRg st="1"/></p:showPr>)", {}},
      {R"(<p:showPr><p:browse showScrollbar="0"/></p:showPr>)", with([](ShowSettings& s) {
         s.show_type = ShowType::window;
         s.show_scrollbar = false;
       })},
      {R"(<p:showPr><p:browse/><p:kiosk/></p:showPr>)", with([](ShowSettings& s) { s.show_type = ShowType::kiosk; })},
      {R"(<p:showPr><p:custShow id="7"/></p:showPr>)", with([](ShowSettings& s) { s.custom_show = 7u; })},
      {R"(<p:showPr><p:custShow id="-1"/></p:showPr>)", {}},
      {R"(<p:showPr><p:penClr><a:prstClr val="blue"/></p:penClr></p:showPr>)",
       with([](ShowSettings& s) { s.pen_color = "0000FF"; })},
      {R"(<p:showPr><p:penClr><a:prstClr val="orange"/></p:penClr></p:showPr>)", {}},
      {R"(<p:showPr><p:penClr><a:srgbClr val="ff8800"/></p:penClr></p:showPr>)",
       with([](ShowSettings& s) { s.pen_color = "FF8800"; })},
      // A pen colour that is no colour is not kept; eight digits keep the
      // colour without its alpha.
      {R"(<p:showPr><p:penClr><a:srgbClr val="zz&lt;00"/></p:penClr></p:showPr>)", {}},
      {R"(<p:showPr><p:penClr><a:srgbClr val="80ff8800"/></p:penClr></p:showPr>)",
       with([](ShowSettings& s) { s.pen_color = "FF8800"; })},
      {R"(<p:showPr><p:penClr><a:srgbClr/><a:prstClr val="red"/></p:penClr></p:showPr>)", {}},
      {R"(<p:showPr><p:extLst><p:ext uri="{X}"><p14:showMediaCtrls val="x"/></p:ext>)"
       R"(<p:ext uri="{Y}"><p14:showMediaCtrls val="0"/></p:ext></p:extLst></p:showPr>)",
       with([](ShowSettings& s) { s.show_media_controls = false; })},
  };
  for (const Case& c : cases) EXPECT_EQ(pres(c.xml), c.want) << c.xml;
}

TEST(PresProps, WrittenAndReadBackEqual) {
  std::vector<ShowSettings> all;
  all.emplace_back();
  ShowSettings a;
  a.loop = true;
  a.without_narration = true;
  a.without_animation = true;
  a.use_timings = false;
  a.show_type = ShowType::window;
  a.show_scrollbar = false;
  a.range = SlideRange{1, 3};
  a.pen_color = "00AAFF";
  a.show_media_controls = false;
  all.push_back(a);
  ShowSettings b;
  b.show_type = ShowType::kiosk;
  b.custom_show = 4;
  all.push_back(b);
  ShowSettings c;
  c.show_type = ShowType::window;
  all.push_back(c);
  for (const ShowSettings& s : all) {
    Bytes bytes = write_pres_props(s);
    auto root = ooxml::xml_parse_document(bytes, "/ppt/presProps.xml");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(read_pres_props(*root), s) << body(bytes);
  }
}

TEST(PresProps, APenColourThatIsNotSixDigitsIsNotWritten) {
  for (std::string_view bad : {"red", "FF880000", "", "FF88\"0"}) {
    ShowSettings s;
    s.loop = true;
    s.pen_color = std::string(bad);
    std::string xml = body(write_pres_props(s));
    EXPECT_EQ(xml.find("penClr"), std::string::npos) << xml;
  }
}

TEST(ViewZoom, FromScale) {
  struct Case {
    std::string_view xml;
    std::optional<std::uint32_t> want;
  };
  const Case cases[] = {
      {R"(<p:cViewPr><p:scale><a:sx n="2" d="3"/></p:scale></p:cViewPr>)", 67},
      {R"(<p:cViewPr><p:scale><a:sx n="1" d="20"/></p:scale></p:cViewPr>)", 10},
      {R"(<p:cViewPr><p:scale><a:sx n="5" d="1"/></p:scale></p:cViewPr>)", 400},
      {R"(<p:cViewPr><p:scale><a:sx n="1" d="3"/></p:scale></p:cViewPr>)", 33},
      {R"(<p:cViewPr><p:scale><a:sx n="9223372036854775807" d="1"/></p:scale></p:cViewPr>)", 400},
      {R"(<p:cViewPr><p:scale><a:sx n="-9223372036854775808" d="1"/></p:scale></p:cViewPr>)", 10},
      {R"(<p:cViewPr><p:scale><a:sx n="5" d="0"/></p:scale></p:cViewPr>)", std::nullopt},
      {R"(<p:cViewPr><p:scale><a:sx n="5" d="-2"/></p:scale></p:cViewPr>)", std::nullopt},
      {R"(<p:cViewPr><p:scale><a:sx n="x" d="1"/></p:scale></p:cViewPr>)", std::nullopt},
      {R"(<p:cViewPr><p:scale><a:sy n="1" d="1"/></p:scale></p:cViewPr>)", std::nullopt},
      {R"(<p:cViewPr/>)", std::nullopt},
  };
  for (const Case& c : cases) {
    ooxml::XmlElement el = parse_xml(c.xml);
    EXPECT_EQ(view_zoom_from_scale(&el), c.want) << c.xml;
  }
  EXPECT_EQ(view_zoom_from_scale(nullptr), std::nullopt);
}

ViewProps view(std::string_view inner, std::string_view root_attrs = "") {
  return read_view_props(
      parse_xml("<p:viewPr" + std::string(root_attrs) + ">" + std::string(inner) + "</p:viewPr>"));
}

TEST(ViewProps, ReadDefaultsAndCases) {
  ViewProps base;
  base.snap_to_grid = true;
  base.snap_to_shapes = false;
  EXPECT_EQ(view(""), base);

  EXPECT_EQ(view("", R"( lastView="sldThumbnailView")").last_view, ViewKind::slideSorter);
  EXPECT_EQ(view("", R"( lastView="sldSorterView")").last_view, ViewKind::slideSorter);
  EXPECT_EQ(view("", R"( lastView="outlineView")").last_view, ViewKind::outline);
  EXPECT_EQ(view("", R"( lastView="notesView")").last_view, ViewKind::notesPage);
  EXPECT_EQ(view("", R"( lastView="sldView")").last_view, ViewKind::normal);

  ViewProps n = view(R"(<p:normalViewPr><p:restoredLeft sz="120000"/><p:restoredTop sz="-5"/></p:normalViewPr>)"
                     R"(<p:gridSpacing cx="100" cy="100"/>)");
  EXPECT_EQ(n.restored_left, 100000u);
  EXPECT_EQ(n.restored_top, 0u);
  EXPECT_EQ(n.grid_spacing, 18000);
  EXPECT_EQ(view(R"(<p:gridSpacing cx="99999999"/>)").grid_spacing, 1800000);
  EXPECT_EQ(view(R"(<p:normalViewPr><p:restoredLeft sz="x"/></p:normalViewPr>)").restored_left, 15620u);

  ViewProps s = view(R"(<p:slideViewPr><p:cSldViewPr snapToGrid="0" showGuides="1"><p:cViewPr>)"
                     R"(<p:scale><a:sx n="1" d="100"/></p:scale></p:cViewPr><p:guideLst>)"
                     R"(<p:guide orient="horz" pos="2160"/><p:guide pos="x"/></p:guideLst></p:cSldViewPr></p:slideViewPr>)"
                     R"(<p:sorterViewPr><p:cViewPr><p:scale><a:sx n="9" d="1"/></p:scale></p:cViewPr></p:sorterViewPr>)");
  EXPECT_FALSE(s.snap_to_grid);
  EXPECT_TRUE(s.show_guides);
  EXPECT_EQ(s.zoom, 10u);
  EXPECT_EQ(s.sorter_zoom, 400u);
  std::vector<Guide> guides = {{GuideOrient::horizontal, 3429000, std::nullopt}, {GuideOrient::vertical, 0, std::nullopt}};
  EXPECT_EQ(s.guides, guides);
  EXPECT_EQ(view(R"(<p:slideViewPr><p:cSldViewPr><p:cViewPr varScale="1"><p:scale><a:sx n="50" d="100"/>)"
                 R"(</p:scale></p:cViewPr></p:cSldViewPr></p:slideViewPr>)")
                .zoom,
            std::nullopt);
}

TEST(ViewProps, TheApplicationExtension) {
  std::string guides = R"(<p:slideViewPr><p:cSldViewPr><p:guideLst><p:guide pos="8"/><p:guide pos="16"/>)"
                       R"(</p:guideLst></p:cSldViewPr></p:slideViewPr>)";
  auto ext = [&](std::string_view uri, std::string_view view_el) {
    return view(guides + R"(<p:extLst><p:ext uri=")" + std::string(uri) + R"(">)" + std::string(view_el) +
                "</p:ext></p:extLst>");
  };
  EXPECT_FALSE(view("").snap_to_shapes);
  ViewProps plain = ext(kDravoViewExtUri, "<cv:view/>");
  EXPECT_TRUE(plain.snap_to_shapes);
  EXPECT_FALSE(plain.show_grid);
  // Another uri (a lower-case one too) is not this application's extension.
  EXPECT_FALSE(ext("{6f1b7e4c-2a35-4c8e-9d3b-5e2a7c1d4f90}", "<cv:view showGrid=\"1\"/>").show_grid);
  ViewProps full = ext(kDravoViewExtUri,
                       R"(<cv:view showGrid="1" showRuler="true" smartGuides="0" lastView="reading">)"
                       R"(<cv:guideClr idx="1" val="abcdef"/><cv:guideClr idx="2" val="FF0000"/>)"
                       R"(<cv:guideClr idx="0" val="FF000"/><cv:guideClr idx="0" val="FF00G0"/>)"
                       R"(<cv:guideClr idx="-1" val="FF0000"/></cv:view>)");
  EXPECT_TRUE(full.show_grid);
  EXPECT_TRUE(full.show_ruler);
  EXPECT_FALSE(full.snap_to_shapes);
  EXPECT_EQ(full.last_view, ViewKind::reading);
  ASSERT_EQ(full.guides.size(), 2u);
  EXPECT_EQ(full.guides[0].color, std::nullopt);
  EXPECT_EQ(full.guides[1].color, "ABCDEF");
}

TEST(ViewProps, WrittenFormAndReadBackEqual) {
  ViewProps v;
  v.zoom = 37;
  v.last_view = ViewKind::reading;
  v.guides = {{GuideOrient::horizontal, 1587500, "00B0F0"}, {GuideOrient::vertical, -4763, std::nullopt}};
  std::string xml = body(write_view_props(v));
  EXPECT_EQ(xml, "<p:viewPr" + std::string(kNs) +
                     R"( lastView="sldView"><p:normalViewPr><p:restoredLeft sz="15620"/><p:restoredTop sz="100000"/>)"
                     R"(</p:normalViewPr><p:slideViewPr><p:cSldViewPr snapToGrid="0"><p:cViewPr><p:scale>)"
                     R"(<a:sx n="37" d="100"/><a:sy n="37" d="100"/></p:scale><p:origin x="0" y="0"/></p:cViewPr>)"
                     R"(<p:guideLst><p:guide orient="horz" pos="1000"/><p:guide pos="-3"/></p:guideLst></p:cSldViewPr>)"
                     R"(</p:slideViewPr><p:sorterViewPr><p:cViewPr><p:scale><a:sx n="90" d="100"/><a:sy n="90" d="100"/>)"
                     R"(</p:scale><p:origin x="0" y="0"/></p:cViewPr></p:sorterViewPr><p:gridSpacing cx="76200" cy="76200"/>)"
                     R"(<p:extLst><p:ext uri="{6F1B7E4C-2A35-4C8E-9D3B-5E2A7C1D4F90}"><cv:view xmlns:cv="urn:corvane:dravo:view")"
                     R"( showGrid="0" showRuler="0" smartGuides="1" lastView="reading"><cv:guideClr idx="0" val="00B0F0"/>)"
                     R"(</cv:view></p:ext></p:extLst></p:viewPr>)");

  std::vector<ViewProps> all;
  ViewProps plain;
  all.push_back(plain);
  all.push_back(v);
  ViewProps w;
  w.show_grid = w.show_ruler = w.show_guides = w.snap_to_grid = true;
  w.snap_to_shapes = false;
  w.last_view = ViewKind::notesPage;
  w.grid_spacing = 190500;
  w.sorter_zoom = 66;
  w.restored_left = 0;
  w.restored_top = 90000;
  w.guides = {{GuideOrient::vertical, 3175, "ABCDEF"}, {GuideOrient::vertical, 6350, "000000"}};
  all.push_back(w);
  for (ViewKind k : {ViewKind::outline, ViewKind::slideSorter}) {
    ViewProps x;
    x.last_view = k;
    all.push_back(x);
  }
  for (const ViewProps& p : all) {
    Bytes bytes = write_view_props(p);
    auto root = ooxml::xml_parse_document(bytes, "/ppt/viewProps.xml");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(read_view_props(*root), p) << body(bytes);
  }
}

}  // namespace
}  // namespace dravo::pptx
