#include "pptx/masters/master_read.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/design/layouts.hpp"
#include "model/design/standard_records.hpp"
#include "model/design/default_master.hpp"
#include "pptx/masters/layout_read.hpp"
#include "pptx/package/package_fixture.hpp"
#include "pptx/read/slide_read.hpp"
#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::PackageFixture;

constexpr std::string_view kType = "application/xml";

std::string ph(std::string_view attrs, std::string_view xfrm = "", std::string_view body = "",
               std::string_view element = "sp") {
  std::string x = xfrm.empty() ? "" : "<a:xfrm" + std::string(xfrm) + "</a:xfrm>";
  return "<p:" + std::string(element) + R"(><p:nvSpPr><p:cNvPr id="3" name="P"/><p:cNvSpPr/><p:nvPr><p:ph )" +
         std::string(attrs) + "/></p:nvPr></p:nvSpPr><p:spPr>" + x + "</p:spPr>" + std::string(body) + "</p:" +
         std::string(element) + ">";
}

constexpr std::string_view kFrame = R"( rot="-5400000"><a:off x="1" y="2"/><a:ext cx="30" cy="40"/>)";

struct Reader {
  PackageFixture f;
  Presentation p = presentation_with_size(12192000, 6858000);
  WarningSink sink;
  VisitedParts visited;

  ReadContext ctx() { return ReadContext{std::nullopt, std::nullopt, f.pkg, p, sink, {}, {}, {}, visited}; }

  std::optional<LayoutRead> layout(std::string_view xml, const SlideMaster& master, std::vector<Layout> existing = {}) {
    f.part("/ppt/slideLayouts/l.xml", kType, xml);
    ReadContext c = ctx();
    auto r = read_layout(c, "/ppt/slideLayouts/l.xml", master, existing, ColorMap{});
    EXPECT_TRUE(r.has_value());
    return r ? std::move(*r) : std::nullopt;
  }
};

std::string layout_of(std::string_view type_attr, std::string_view csld, std::string_view tree = "",
                      std::string_view extra = "") {
  return "<p:sldLayout" + std::string(type_attr) + "><p:cSld" + std::string(csld) + "><p:spTree>" +
         std::string(tree) + "</p:spTree></p:cSld>" + std::string(extra) + "</p:sldLayout>";
}

Layout custom(std::string name) { return Layout{.kind = LayoutKind::custom(std::move(name))}; }

Layout builtin(BuiltinLayout k) { return Layout{.kind = LayoutKind(k)}; }

TEST(LayoutReader, KindsAndNames) {
  struct Case {
    std::string_view type_attr, csld;
    std::vector<Layout> existing;
    LayoutKind kind;
    std::string name;
  };
  const Case cases[] = {
      {R"( type="obj")", R"( name="Title and Content")", {}, BuiltinLayout::titleContent, ""},
      {R"( type="obj")", R"( name="Mine")", {}, BuiltinLayout::titleContent, "Mine"},
      {R"( type="tx")", "", {}, BuiltinLayout::titleContent, ""},
      {R"( type="secHead")", R"( name="Second")", {builtin(BuiltinLayout::sectionHeader)},
       LayoutKind::custom("Second"), ""},
      {R"( type="secHead")", "", {builtin(BuiltinLayout::sectionHeader)}, LayoutKind::custom("Custom Layout"), ""},
      {R"( type="secHead")", R"( name="Second")", {builtin(BuiltinLayout::sectionHeader), custom("Second")},
       LayoutKind::custom("Second 2"), ""},
      {"", "", {custom("Custom Layout"), custom("Custom Layout 2")}, LayoutKind::custom("Custom Layout 3"), ""},
      {"", "", {}, LayoutKind::custom("Custom Layout"), ""},
      {R"( type="cust")", R"( name="Pic")", {}, LayoutKind::custom("Pic"), ""},
      {R"( type="Title")", "", {}, LayoutKind::custom("Custom Layout"), ""},
  };
  for (const Case& c : cases) {
    Reader r;
    auto l = r.layout(layout_of(c.type_attr, c.csld), r.p.master, c.existing);
    ASSERT_TRUE(l) << c.type_attr << c.csld;
    EXPECT_EQ(l->layout.kind, c.kind) << c.type_attr << c.csld;
    EXPECT_EQ(l->layout.name, c.name) << c.type_attr << c.csld;
  }
}

TEST(LayoutReader, PlaceholdersFromTheMaster) {
  Reader r;
  const SlideMaster& master = r.p.master;
  const PlaceholderDef* title = find_placeholder_by_type(master.placeholders, PlaceholderKind::title);
  const PlaceholderDef* body = find_placeholder_by_type(master.placeholders, PlaceholderKind::body);
  ASSERT_TRUE(title && body);
  auto l = r.layout(layout_of(R"( type="title" showMasterSp="0")", "",
                              ph(R"(type="title")") + ph(R"(type="pic" idx="7")", "", "", "pic") +
                                  ph(R"(type="body" idx="1" orient="vert")", kFrame) + ph(R"(type="hdr")")),
                    master);
  ASSERT_TRUE(l);
  const auto& phs = l->layout.placeholders;
  ASSERT_EQ(phs.size(), 3u);
  EXPECT_EQ(phs[0].kind, PlaceholderKind::centeredTitle);
  EXPECT_EQ(phs[0].transform, title->transform);
  EXPECT_EQ(phs[0].run_defaults, title->run_defaults);
  EXPECT_EQ(phs[1].kind, PlaceholderKind::picture);
  EXPECT_EQ(phs[1].idx, 7u);
  EXPECT_EQ(phs[1].transform, body->transform);
  EXPECT_FALSE(phs[1].text_only);
  EXPECT_TRUE(phs[2].text_only);
  EXPECT_TRUE(phs[2].vertical);
  EXPECT_EQ(phs[2].transform.rotation_deg, 270);
  EXPECT_EQ(phs[2].transform.w, 30);
  EXPECT_FALSE(l->layout.show_master_shapes);
  EXPECT_EQ(testing::codes(r.sink), std::vector<std::string>{"pptx.layout.placeholderType"});
  EXPECT_EQ(r.sink.warnings[0].text, "layout placeholder type hdr dropped");

  // In a layout of another kind a title stays a title; "yes" is no boolean.
  Reader o;
  auto only = o.layout(layout_of(R"( type="titleOnly" showMasterSp="yes")", "", ph(R"(type="title")")), o.p.master);
  ASSERT_TRUE(only);
  EXPECT_EQ(only->layout.placeholders[0].kind, PlaceholderKind::title);
  EXPECT_TRUE(only->layout.show_master_shapes);

  // Without a master placeholder of its class and without a frame: dropped.
  Reader n;
  SlideMaster bare;
  auto dropped = n.layout(layout_of(R"( type="obj")", "", ph(R"(type="body")")), bare);
  ASSERT_TRUE(dropped);
  EXPECT_TRUE(dropped->layout.placeholders.empty());
  EXPECT_EQ(testing::codes(n.sink), std::vector<std::string>{"pptx.layout.placeholderNoPosition"});
}

// A layout that maps the colours its own way inherits the master's text
// colours as its map names them: the master's tx1 stays tx1, whatever slot
// that is under the layout's map.
TEST(LayoutReader, InheritedTextColoursFollowTheLayoutsMap) {
  const Color dark{ColorTheme{ThemeColorSlot::dark1, 0}};
  struct Case {
    std::string_view mapping;
    ThemeColorSlot want;
  };
  const Case cases[] = {
      {"<a:masterClrMapping/>", ThemeColorSlot::dark1},
      {R"(<a:overrideClrMapping bg1="dk1" tx1="lt1" bg2="dk2" tx2="lt2"/>)", ThemeColorSlot::light1},
      {R"(<a:overrideClrMapping bg1="lt1" tx1="dk2" bg2="lt2" tx2="dk1"/>)", ThemeColorSlot::dark2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapping);
    Reader r;
    SlideMaster master = r.p.master;
    for (PlaceholderDef& def : master.placeholders) def.run_defaults.color = dark;
    auto l = r.layout(layout_of(R"( type="obj")", "", ph(R"(type="body" idx="1")", kFrame),
                                "<p:clrMapOvr>" + std::string(c.mapping) + "</p:clrMapOvr>"),
                      master);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->layout.placeholders.size(), 1u);
    EXPECT_EQ(l->layout.placeholders[0].run_defaults.color, (Color{ColorTheme{c.want, 0}}));
  }
}

TEST(LayoutReader, HeaderFooterSwitches) {
  struct Case {
    std::string_view hf;
    bool hides;
  };
  for (const Case& c : {Case{R"(<p:hf sldNum="0" dt="0" ftr="0"/>)", true}, Case{R"(<p:hf sldNum="0"/>)", false},
                        Case{"", false}}) {
    Reader r;
    auto l = r.layout(layout_of(R"( type="title")", "", "", c.hf), r.p.master);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->hides_all_header_footer, c.hides) << c.hf;
  }
  Reader missing;
  ReadContext ctx = missing.ctx();
  auto none = read_layout(ctx, "/ppt/slideLayouts/none.xml", missing.p.master, {}, ColorMap{});
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(*none);
  missing.f.part("/ppt/slideLayouts/bad.xml", kType, "<p:sldLayout>");
  EXPECT_FALSE(read_layout(ctx, "/ppt/slideLayouts/bad.xml", missing.p.master, {}, ColorMap{}).has_value());
}

struct MasterReader : Reader {
  std::expected<void, PptxError> read(std::string_view xml) {
    f.part("/ppt/slideMasters/m.xml", kType, xml);
    ReadContext c = ctx();
    auto r = read_master(c, "/ppt/slideMasters/m.xml");
    layout_map = c.layout_part_map;
    added = c.added_layout_kinds;
    return r;
  }
  decltype(ReadContext::layout_part_map) layout_map;
  decltype(ReadContext::added_layout_kinds) added;
};

std::string master_of(std::string_view tree, std::string_view extra = "") {
  return "<p:sldMaster><p:cSld><p:spTree>" + std::string(tree) + "</p:spTree></p:cSld>" + std::string(extra) +
         "</p:sldMaster>";
}

TEST(MasterReader, PlaceholdersAndDefaults) {
  MasterReader m;
  ASSERT_TRUE(m.read(master_of(ph(R"(type="ctrTitle")", kFrame) + ph(R"(type="hdr")") + ph(R"(type="body" idx="1")") +
                               ph(R"(idx="2")"))));
  const auto& phs = m.p.master.placeholders;
  std::vector<PlaceholderKind> kinds;
  for (const auto& d : phs) kinds.push_back(d.kind);
  // The read ones, then the default date, footer and number the file lacks.
  EXPECT_EQ(kinds, (std::vector<PlaceholderKind>{PlaceholderKind::title, PlaceholderKind::body, PlaceholderKind::body,
                                                 PlaceholderKind::dateTime, PlaceholderKind::footer,
                                                 PlaceholderKind::slideNumber}));
  EXPECT_EQ(phs[0].transform.rotation_deg, 270);
  EXPECT_TRUE(phs[1].text_only);
  EXPECT_EQ(phs[1].idx, 1u);
  EXPECT_FALSE(phs[2].text_only);
  EXPECT_EQ(m.p.master.color_map, ColorMap{});
  EXPECT_EQ(testing::codes(m.sink), std::vector<std::string>{"pptx.master.placeholderType"});
  EXPECT_EQ(m.p.layouts.size(), 11u);

  MasterReader t;
  ASSERT_TRUE(t.read(master_of(ph(R"(type="title")", R"( rot="21600000"><a:off x="1" y="2"/><a:ext cx="3" cy="4"/>)"))));
  kinds.clear();
  for (const auto& d : t.p.master.placeholders) kinds.push_back(d.kind);
  EXPECT_EQ(kinds, (std::vector<PlaceholderKind>{PlaceholderKind::title, PlaceholderKind::body,
                                                 PlaceholderKind::dateTime, PlaceholderKind::footer,
                                                 PlaceholderKind::slideNumber}));
  EXPECT_EQ(t.p.master.placeholders[0].transform.rotation_deg, 0);

  MasterReader absent;
  Presentation before = absent.p;
  ReadContext c = absent.ctx();
  ASSERT_TRUE(read_master(c, "/ppt/slideMasters/none.xml"));
  EXPECT_EQ(absent.p, before);
  EXPECT_TRUE(absent.visited.empty());
  MasterReader bad;
  EXPECT_FALSE(bad.read("<p:sldMaster>"));
}

TEST(MasterReader, LayoutsInFileOrderThenTheMissingKinds) {
  MasterReader m;
  m.f.part("/ppt/slideLayouts/slideLayout1.xml", kType, layout_of(R"( type="title")", ""))
      .part("/ppt/slideLayouts/slideLayout2.xml", kType, layout_of(R"( type="obj")", ""))
      .part("/ppt/slideLayouts/slideLayout3.xml", kType, layout_of("", R"( name="Mine")"))
      .rel("/ppt/slideMasters/m.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml")
      .rel("/ppt/slideMasters/m.xml", "rId2", "slideLayout", "../slideLayouts/slideLayout2.xml")
      .rel("/ppt/slideMasters/m.xml", "rId3", "slideLayout", "../slideLayouts/slideLayout3.xml")
      .rel("/ppt/slideMasters/m.xml", "rId4", "slideLayout", "../slideLayouts/slideLayout4.xml");
  ASSERT_TRUE(m.read(master_of("", R"(<p:sldLayoutIdLst><p:sldLayoutId r:id="rId2"/><p:sldLayoutId r:id="rId1"/>)"
                                   R"(</p:sldLayoutIdLst>)")));
  std::vector<LayoutKind> kinds;
  for (const Layout& l : m.p.layouts) kinds.push_back(l.kind);
  using B = BuiltinLayout;
  std::vector<LayoutKind> want = {B::titleContent,       B::title,       LayoutKind::custom("Mine"), B::sectionHeader,
                                  B::twoContent,         B::comparison,  B::titleOnly,               B::blank,
                                  B::contentWithCaption, B::pictureWithCaption, B::verticalText, B::verticalTitleText};
  EXPECT_EQ(kinds, want);
  EXPECT_EQ(m.layout_map.size(), 3u);
  EXPECT_TRUE(m.added.contains(LayoutKind(B::blank)));
  EXPECT_FALSE(m.added.contains(LayoutKind(B::title)));
}

TEST(MasterReader, HeaderFooterNotOnTitle) {
  std::string footer = ph(R"(type="ftr")", "", R"(<p:txBody><a:bodyPr/><a:p><a:r><a:t>Foot</a:t></a:r></a:p></p:txBody>)");
  struct Case {
    std::string_view master_hf, title_hf;
    bool not_on_title;
  };
  for (const Case& c : {Case{R"(<p:hf dt="0" sldNum="0"/>)", R"(<p:hf dt="0" ftr="0" sldNum="0"/>)", true},
                        Case{R"(<p:hf dt="0" sldNum="0"/>)", R"(<p:hf sldNum="0"/>)", false}}) {
    MasterReader m;
    m.f.part("/ppt/slideLayouts/slideLayout1.xml", kType, layout_of(R"( type="title")", "", "", c.title_hf))
        .rel("/ppt/slideMasters/m.xml", "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml");
    ASSERT_TRUE(m.read(master_of(footer, c.master_hf)));
    EXPECT_EQ(m.p.master.header_footer.footer, std::optional<std::string>("Foot")) << c.title_hf;
    EXPECT_EQ(m.p.master.header_footer.not_on_title, c.not_on_title) << c.title_hf;
  }
}

TEST(SlideLayoutDecision, Cases) {
  Layout title_content = standard_layout(BuiltinLayout::titleContent, default_master(12192000, 6858000), 12192000, 6858000);
  Layout sec_head_without_title = builtin(BuiltinLayout::sectionHeader);
  Layout with_title = standard_layout(BuiltinLayout::titleOnly, default_master(12192000, 6858000), 12192000, 6858000);
  using Types = std::vector<std::string>;
  struct Case {
    Types types;
    std::optional<LayoutKind> known;
    const Layout* own;
    LayoutKind want;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {{"title", "obj"}, BuiltinLayout::titleContent, &title_content, BuiltinLayout::titleContent, {}},
      {{"title"}, BuiltinLayout::sectionHeader, &sec_head_without_title, BuiltinLayout::titleContent,
       {"pptx.layout.typeMapped"}},
      {{"title"}, BuiltinLayout::blank, nullptr, BuiltinLayout::titleContent, {}},
      {{"title"}, std::nullopt, nullptr, BuiltinLayout::titleContent, {"pptx.layout.typeMapped"}},
      {{}, BuiltinLayout::titleOnly, &with_title, BuiltinLayout::blank, {}},
      {{"ctrTitle"}, std::nullopt, nullptr, BuiltinLayout::title, {}},
      {{"pic"}, std::nullopt, nullptr, BuiltinLayout::titleContent, {}},
      {{}, BuiltinLayout::blank, &sec_head_without_title, BuiltinLayout::sectionHeader, {}},
  };
  for (const Case& c : cases) {
    WarningSink sink;
    EXPECT_EQ(decide_slide_layout(c.types, c.known, c.own, sink), c.want);
    EXPECT_EQ(testing::codes(sink), c.warnings);
  }
  WarningSink sink;
  decide_slide_layout({"title"}, BuiltinLayout::sectionHeader, nullptr, sink);
  EXPECT_EQ(sink.warnings[0].text, "slide layout type secHead mapped to Title and Content");
}

TEST(SlideReader, NotesTextAndHiddenFlag) {
  struct Case {
    std::string_view paragraphs;
    std::optional<std::string> notes;
  };
  const Case cases[] = {
      {"<a:p><a:r><a:t>a</a:t></a:r></a:p><a:p><a:r><a:t>b</a:t></a:r></a:p>", "a\nb"},
      {"<a:p><a:r><a:t>a</a:t></a:r></a:p><a:p/><a:p/>", "a"},
      {"<a:p/>", std::nullopt},
  };
  for (const Case& c : cases) {
    Reader r;
    r.f.part("/ppt/slides/slide1.xml", kType, R"(<p:sld show="0"><p:cSld><p:spTree/></p:cSld></p:sld>)")
        .rel("/ppt/slides/slide1.xml", "rId1", "notesSlide", "../notesSlides/notesSlide1.xml")
        .part("/ppt/notesSlides/notesSlide1.xml", kType,
              "<p:notes><p:cSld><p:spTree>" + ph(R"(type="sldImg")") +
                  ph(R"(type="body" idx="1")", "", "<p:txBody><a:bodyPr/>" + std::string(c.paragraphs) + "</p:txBody>") +
                  "</p:spTree></p:cSld></p:notes>");
    ReadContext ctx = r.ctx();
    auto id = read_slide(ctx, "/ppt/slides/slide1.xml");
    ASSERT_TRUE(id.has_value());
    ASSERT_EQ(r.p.slides.size(), 1u);
    EXPECT_EQ(r.p.slides[0].notes, c.notes) << c.paragraphs;
    EXPECT_TRUE(r.p.slides[0].hidden);
    EXPECT_TRUE(r.visited.contains("/ppt/notesSlides/notesSlide1.xml"));
  }
}

}  // namespace
}  // namespace dravo::pptx
