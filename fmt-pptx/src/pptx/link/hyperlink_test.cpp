#include "pptx/link/hyperlink.hpp"

#include <gtest/gtest.h>

#include "pptx/drawing/xml_fixture.hpp"
#include "model/shape/shape.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using V = std::vector<std::string>;

std::string rid(std::string_view id) { return std::string(kRidLinkMarker) + std::string(id); }
std::string part(std::string_view name) { return std::string(kPartLinkMarker) + std::string(name); }

TEST(ReadHlink, ActionsJumpsAndCustomShows) {
  struct Case {
    const char* xml;
    std::optional<Hyperlink> want;
    V codes;
  } cases[] = {
      {R"(<a:hlinkClick r:id="" action="ppaction://hlinkshowjump?jump=nextslide"/>)",
       Hyperlink{SlideRef{SlideNext{}}, std::nullopt}, {}},
      {R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=firstslide" tooltip="Start"/>)",
       Hyperlink{SlideRef{SlideFirst{}}, "Start"}, {}},
      {R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=lastslide"/>)", Hyperlink{SlideRef{SlideLast{}}, {}}, {}},
      {R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=previousslide"/>)",
       Hyperlink{SlideRef{SlidePrevious{}}, {}}, {}},
      {R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=lastslideviewed"/>)",
       Hyperlink{SlideRef{SlideLastViewed{}}, {}}, {}},
      {R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=endshow"/>)", Hyperlink{LinkEndShow{}, {}}, {}},
      {R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=NextSlide" tooltip="t"/>)", std::nullopt,
       {"pptx.link.jump"}},
      {R"(<a:hlinkClick action="ppaction://customshow?id=2&amp;return=TRUE"/>)",
       Hyperlink{LinkCustomShow{2, true}, {}}, {}},
      {R"(<a:hlinkClick action="ppaction://customshow?return=true&amp;id=+7&amp;return=truer&amp;x"/>)",
       Hyperlink{LinkCustomShow{7, false}, {}}, {}},
      {R"(<a:hlinkClick action="ppaction://customshow?id=9&amp;id=oops"/>)", std::nullopt, {"pptx.link.customShowNoId"}},
      {R"(<a:hlinkClick action="ppaction://customshow?return=true"/>)", std::nullopt, {"pptx.link.customShowNoId"}},
      {R"(<a:hlinkClick action="ppaction://customshow?id=-1"/>)", std::nullopt, {"pptx.link.customShowNoId"}},
      {R"(<a:hlinkClick action="ppaction://customshow?id=4294967296"/>)", std::nullopt, {"pptx.link.customShowNoId"}},
      {R"(<a:hlinkClick action="ppaction://customshow?ID=3"/>)", std::nullopt, {"pptx.link.customShowNoId"}},
      {R"(<a:hlinkClick/>)", std::nullopt, {}},
      {R"(<a:hlinkClick r:id="" action="ppaction://hlinksldjump"/>)", std::nullopt, {}},
      {R"(<a:hlinkClick r:id="rId5" tooltip=""/>)", Hyperlink{rid("rId5"), std::nullopt}, {}},
      {R"(<a:hlinkClick r:id="rId2" action="ppaction://hlinksldjump" tooltip="go"/>)", Hyperlink{rid("rId2"), "go"}, {}},
      {R"(<a:hlinkClick r:id="rId2" action="ppaction://media"/>)", std::nullopt, {}},
      {R"(<a:hlinkClick r:id="rId2" action="ppaction://noaction"/>)", std::nullopt, {}},
      {R"(<a:hlinkClick r:id="rId2" action="ppaction://program"/>)", std::nullopt, {"pptx.link.actions"}},
      {R"(<a:hlinkClick r:id="rId2" action="macro:Foo"/>)", std::nullopt, {"pptx.link.actions"}},
      {R"(<a:hlinkClick r:id="rId2" action="ppaction://hlinksldjump "/>)", std::nullopt, {"pptx.link.actions"}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(read_hlink(parse_xml(c.xml), sink), c.want) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
  WarningSink sink;
  read_hlink(parse_xml(R"(<a:hlinkClick action="ppaction://hlinkshowjump?jump=NextSlide"/>)"), sink);
  EXPECT_EQ(sink.warnings.at(0).params.at("jump"), "NextSlide");
  EXPECT_EQ(sink.warnings.at(0).text, "slide show jump NextSlide dropped");
}

// A slide with a linked shape, a text box with two linked runs, a group
// holding a table with a linked cell run, and a picture.
std::vector<Shape> linked_shapes() {
  auto link = [](std::string_view id) { return Hyperlink{rid(id), std::nullopt}; };
  Shape a;
  a.click_action = link("rId1");
  ShapeAuto box;
  TextBody body;
  TextParagraph p;
  p.runs.push_back(TextRun{{}, "one", std::nullopt, link("rId2")});
  p.runs.push_back(TextRun{{}, "two", std::nullopt, std::nullopt});
  body.paragraphs.push_back(p);
  body.paragraphs.push_back(TextParagraph{{}, {TextRun{{}, "three", std::nullopt, link("rId3")}}});
  box.text = body;
  a.kind = box;
  Table t;
  TableCell cell;
  cell.text.paragraphs.push_back(TextParagraph{{}, {TextRun{{}, "c", std::nullopt, link("rId4")}}});
  t.cells = {{cell}};
  Shape table;
  table.kind = t;
  Shape inner_group;
  inner_group.kind = ShapeGroup{{table}};
  inner_group.click_action = link("rId5");
  Shape group;
  group.kind = ShapeGroup{{inner_group}};
  Shape pic;
  pic.kind = ShapePicture{};
  pic.click_action = link("rId6");
  return {a, group, pic};
}

TEST(ForEachHyperlink, EverySlotInOrderEmptyOnesToo) {
  auto shapes = linked_shapes();
  V seen;
  for_each_hyperlink(shapes, [&](std::optional<Hyperlink>& slot) {
    seen.push_back(slot ? std::string(*pending_link_rest(*slot, kRidLinkMarker)) : "-");
  });
  EXPECT_EQ(seen, (V{"rId1", "rId2", "-", "rId3", "-", "rId5", "-", "rId4", "rId6"}));
}

TEST(ResolveLinks, TwoStagesThroughNestedGroupsAndTables) {
  auto shapes = linked_shapes();
  RidLinkResolver resolver = [](std::string_view id) -> std::optional<RidLinkTarget> {
    if (id == "rId1") return RidLinkTarget{"hyperlink", "https://example.com/a?b", true};
    if (id == "rId2") return RidLinkTarget{"slide", "/ppt/slides/slide2.xml", false};
    if (id == "rId3") return RidLinkTarget{"slide", "/ppt/slides/slide9.xml", false};
    if (id == "rId4") return RidLinkTarget{"audio", "file:///C:/x.wav", true};
    if (id == "rId5") return RidLinkTarget{"presentation", "/ppt/presentation.xml", false};
    return std::nullopt;
  };
  WarningSink sink;
  for_each_hyperlink(shapes, [&](std::optional<Hyperlink>& slot) { resolve_rid_link(resolver, sink, slot); });
  EXPECT_EQ(codes(sink), (V{"pptx.link.otherParts", "pptx.link.dangling"}));
  auto& box = std::get<ShapeAuto>(shapes[0].kind).text->paragraphs;
  EXPECT_EQ(shapes[0].click_action->target, LinkTarget{std::string("https://example.com/a?b")});
  EXPECT_EQ((*box[0].runs[0].hyperlink)->target, LinkTarget{part("/ppt/slides/slide2.xml")});
  auto& inner = std::get<ShapeGroup>(std::get<ShapeGroup>(shapes[1].kind).children[0].kind);
  EXPECT_FALSE(std::get<ShapeGroup>(shapes[1].kind).children[0].click_action);
  auto& cell_run = std::get<Table>(inner.children[0].kind).cells[0][0].text.paragraphs[0].runs[0];
  EXPECT_EQ((*cell_run.hyperlink)->target, LinkTarget{std::string("file:///C:/x.wav")});
  EXPECT_FALSE(shapes[2].click_action);

  SlideIdsByPart slides{{"/ppt/slides/slide2.xml", 42}};
  WarningSink second;
  for_each_hyperlink(shapes, [&](std::optional<Hyperlink>& slot) { resolve_part_link(slides, second, slot); });
  EXPECT_EQ(codes(second), (V{"pptx.link.missingSlide"}));
  EXPECT_EQ((*box[0].runs[0].hyperlink)->target, LinkTarget{SlideRef{std::uint64_t{42}}});
  EXPECT_FALSE(box[1].runs[0].hyperlink);
  // Final links are left alone by both stages.
  EXPECT_EQ(shapes[0].click_action->target, LinkTarget{std::string("https://example.com/a?b")});
  bool marker_left = false;
  for_each_hyperlink(shapes, [&](std::optional<Hyperlink>& slot) {
    if (slot && (pending_link_rest(*slot, kRidLinkMarker) || pending_link_rest(*slot, kPartLinkMarker)))
      marker_left = true;
  });
  EXPECT_FALSE(marker_left);
}

TEST(WriteHlinkClick, AttributesInOrder) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  write_hlink_click(w, {"", std::nullopt, std::nullopt});
  write_hlink_click(w, {"rId3", "ppaction://hlinksldjump", "Next <one>"});
  EXPECT_EQ(w.buffer().substr(ooxml::kXmlDeclaration.size()),
            R"(<a:hlinkClick r:id=""/><a:hlinkClick r:id="rId3" action="ppaction://hlinksldjump" tooltip="Next &lt;one&gt;"/>)");
}

TEST(GetOrAddRelationship, OneRelationshipPerTypeAndTarget) {
  ooxml::Relationships rels{{"rId1", "http://x/slideLayout", "../slideLayouts/slideLayout1.xml", ooxml::TargetMode::Internal},
                            {"rId7", "http://x/notesSlide", "../notesSlides/notesSlide1.xml", ooxml::TargetMode::Internal}};
  RelationshipIndex index;
  const std::string link = "http://x/hyperlink";
  std::string a = get_or_add_relationship(rels, index, link, "https://a.example/", ooxml::TargetMode::External);
  std::string b = get_or_add_relationship(rels, index, link, "https://a.example/", ooxml::TargetMode::External);
  std::string c = get_or_add_relationship(rels, index, "http://x/slide", "https://a.example/", ooxml::TargetMode::Internal);
  EXPECT_EQ(a, "rId8");
  EXPECT_EQ(b, "rId8");
  EXPECT_EQ(c, "rId9");
  ASSERT_EQ(rels.size(), 4u);
  EXPECT_EQ(rels[2].target_mode, ooxml::TargetMode::External);
  EXPECT_EQ(rels[3].type, "http://x/slide");
}

}  // namespace
}  // namespace dravo::pptx
