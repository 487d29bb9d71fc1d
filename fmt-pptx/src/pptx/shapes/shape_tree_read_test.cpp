/*
 * Feeds hand-built p:spTree XML to the shape tree reader and checks the shapes, their order and
 * frames, and the warnings that come back. The small string builders below make groups, group
 * frames and connectors, and each test joins them into one tree, reads it through a fixture and
 * compares the result. A fixture gathers the warnings of what it has read, so the table-driven
 * tests build a new one for each case. Most tests look at shapes that still carry their file ids;
 * the last two cover the steps that hand out model ids.
 */
#include "pptx/shapes/shape_tree_read.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pptx/shapes/part_shapes_read.hpp"
#include "pptx/shapes/shape_test_support.hpp"

namespace dravo::pptx {
namespace {

using testing::ShapeFixture;
using testing::sp;
using testing::sp_tree;
using testing::xfrm;

// Throws std::bad_variant_access when the shape is not a group, so a wrong kind ends the test
// instead of giving an empty list.
const std::vector<Shape>& children_of(const Shape& s) { return std::get<ShapeGroup>(s.kind).children; }

// Picks the name by the position of the held alternative, so kNames must list the kinds in the
// order of the variant in the model. A kind added in the middle of the variant shifts the names
// after it.
std::string kind_name(const Shape& s) {
  static constexpr const char* kNames[] = {"auto", "picture", "group", "connector", "table", "chart", "media"};
  return kNames[s.kind.index()];
}

// An empty xfrm_xml leaves p:grpSpPr without a frame, which is how a group with no a:xfrm is made.
// The children go in as written, in the group's child coordinates.
std::string grp(std::string_view xfrm_xml, std::string_view children, int id = 10) {
  return "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"" + std::to_string(id) +
         "\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>" + std::string(xfrm_xml) +
         "</p:grpSpPr>" + std::string(children) + "</p:grpSp>";
}

// The first four numbers are the group's frame in its parent, the last four its child space. The
// scale the reader derives is ext over chExt: cx 1000 with chcx 2000 halves horizontal distances.
std::string grp_xfrm(long long x, long long y, long long cx, long long cy, long long chx, long long chy,
                     long long chcx, long long chcy) {
  return "<a:xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" +
         std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/><a:chOff x=\"" + std::to_string(chx) +
         "\" y=\"" + std::to_string(chy) + "\"/><a:chExt cx=\"" + std::to_string(chcx) + "\" cy=\"" +
         std::to_string(chcy) + "\"/></a:xfrm>";
}

// Holds the image part and the rId2 relationship that the pictures in a tree point to; both are in
// place before anything is read.
struct ImageFixture : ShapeFixture {
  ImageFixture() {
    add_part("/ppt/media/image1.png", "image/png", "PNG1");
    add_rel("rId2", "image", "../media/image1.png");
  }
};

// The tree has four pictures and shapes at two levels plus one in a fallback, but only three at
// the top: the group keeps its two pictures to itself, while the alternate content leaves no level
// of its own and its picture joins the outer list.
TEST(ShapeTree, ReadsChildrenInDocumentOrderThroughGroupsAndFallbacks) {
  ImageFixture f;
  std::string pics = testing::pic(21, "rId2", xfrm(0, 0, 10, 10)) + testing::pic(22, "rId2", xfrm(0, 0, 10, 10));
  std::string tree = sp_tree(sp(2, xfrm(0, 0, 100, 100)) + grp(grp_xfrm(0, 0, 10, 10, 0, 0, 10, 10), pics) +
                             "<mc:AlternateContent><mc:Choice Requires=\"p14\"><p14:foo/></mc:Choice><mc:Fallback>" +
                             testing::pic(30, "rId2", xfrm(5, 5, 10, 10)) + "</mc:Fallback></mc:AlternateContent>");
  std::vector<Shape> shapes = f.read(tree);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(kind_name(shapes[0]), "auto");
  EXPECT_EQ(kind_name(shapes[1]), "group");
  EXPECT_EQ(children_of(shapes[1]).size(), 2u);
  EXPECT_EQ(kind_name(shapes[2]), "picture");
  // The id is the one in the file, since reading a tree does not renumber.
  EXPECT_EQ(shapes[2].id, 30u);
  // The Choice is never read when there is a Fallback: its p14:foo draws nothing.
  EXPECT_TRUE(f.warning_codes().empty()) << f.warning_codes().front();
}

// The second, empty alternate-content block has neither branch: it must add no shape and no
// warning.
TEST(ShapeTree, ChoiceIsReadWithoutFallback) {
  ShapeFixture f;
  std::vector<Shape> shapes = f.read(sp_tree("<mc:AlternateContent><mc:Choice>" + sp(4, xfrm(0, 0, 1, 1)) +
                                             "</mc:Choice></mc:AlternateContent><mc:AlternateContent/>"));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].id, 4u);
  EXPECT_TRUE(f.warning_codes().empty());
}

// Child frames are relative to the group's corner, not to the slide. In the first case both scales
// are 0.5, so the child at x 400 of size 200 by 100 becomes x 200 of size 100 by 50; the group's
// own offset of 100, 200 is not added.
TEST(ShapeTree, GroupChildrenAreMappedThroughTheChildSpace) {
  struct Case {
    std::string group_xfrm;
    Transform group, child;
  };
  // The third case shows what a missing child space means: the child's 400, 0 is measured from the
  // group's offset 100, 200 and gives 300, -200, with its size unchanged.
  const Case cases[] = {
      // off (100, 200), ext (1000, 500), chOff (0, 0), chExt (2000, 1000)
      {grp_xfrm(100, 200, 1000, 500, 0, 0, 2000, 1000), {100, 200, 1000, 500}, {200, 0, 100, 50}},
      // chExt cx 0: the horizontal scale is 1.0
      {grp_xfrm(100, 200, 1000, 500, 0, 0, 0, 1000), {100, 200, 1000, 500}, {400, 0, 200, 50}},
      // no chOff/chExt: the group's own offset and extent
      {xfrm(100, 200, 1000, 500), {100, 200, 1000, 500}, {300, -200, 200, 100}},
      // no grpSpPr xfrm: a zero frame, the children as written
      {"", {0, 0, 0, 0}, {400, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    std::vector<Shape> shapes = f.read(sp_tree(grp(c.group_xfrm, sp(3, xfrm(400, 0, 200, 100)))));
    ASSERT_EQ(shapes.size(), 1u) << c.group_xfrm;
    EXPECT_EQ(shapes[0].transform, c.group) << c.group_xfrm;
    ASSERT_EQ(children_of(shapes[0]).size(), 1u);
    EXPECT_EQ(children_of(shapes[0])[0].transform, c.child) << c.group_xfrm;
  }
}

// Comparing the whole list of codes makes a second warning for the same element fail as well. A
// frame holding a diagram and a frame holding nothing at all must end in the same code.
TEST(ShapeTree, DroppedElementsDrawTheirCodes) {
  struct Case {
    std::string xml, code, name;
  };
  const Case cases[] = {
      {"<p14:foo/>", "pptx.shape.elementDropped", "p14:foo"},
      {"<bar/>", "pptx.shape.elementDropped", "bar"},
      {"<p:contentPart r:id=\"rId9\"/>", "pptx.shape.ink", "-"},
      {"<p:graphicFrame><p:xfrm/><a:graphic><a:graphicData "
       "uri=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\"/></a:graphic></p:graphicFrame>",
       "pptx.shape.graphicFrames", "-"},
      {"<p:graphicFrame/>", "pptx.shape.graphicFrames", "-"},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    EXPECT_TRUE(f.read(sp_tree(c.xml)).empty()) << c.xml;
    EXPECT_EQ(f.warning_codes(), std::vector<std::string>{c.code}) << c.xml;
    EXPECT_EQ(f.param(c.code, "name"), c.name) << c.xml;
  }
}

// Groups nested `levels` deep, each at x 100 inside its parent with a child
// space of scale 1 (or 0.5 for the levels past `half_from`), around one
// shape at x 80 of width 800.
std::string nested_groups(std::size_t levels, std::size_t half_from) {
  std::string open, close;
  for (std::size_t i = 1; i <= levels; ++i) {
    // The frame is 1000 wide throughout, so a child space of 2000 gives scale 0.5 and one of 1000
    // gives scale 1. With half_from greater than levels, every group has scale 1.
    long long ch = i >= half_from ? 2000 : 1000;
    open += "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"" + std::to_string(100 + i) +
            "\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>" +
            grp_xfrm(100, 0, 1000, 1000, 0, 0, ch, ch) + "</p:grpSpPr>";
    close += "</p:grpSp>";
  }
  return sp_tree(open + sp(5, xfrm(80, 0, 800, 800)) + close);
}

// The depth of the deepest group and the innermost shape's position summed
// over the groups around it.
std::pair<std::size_t, Transform> innermost(const std::vector<Shape>& shapes) {
  std::size_t depth = 0;
  long long x = 0;
  const std::vector<Shape>* list = &shapes;
  while (true) {
    EXPECT_EQ(list->size(), 1u);
    const Shape& s = list->front();
    if (!std::holds_alternative<ShapeGroup>(s.kind)) {
      Transform t = s.transform;
      t.x += x;
      return {depth, t};
    }
    ++depth;
    x += s.transform.x;
    list = &children_of(s);
  }
}

TEST(ShapeTree, GroupsPastTheModelDepthAreFlattenedIntoTheirEnclosingGroup) {
  ShapeFixture f;
  // Three levels too deep, the last three at half scale: 25 groups at x 100,
  // then 100 + (100 + (100 + 80 / 2) / 2 ... placed as the file places them.
  std::vector<Shape> shapes = f.read(nested_groups(kMaxGroupDepth + 3, kMaxGroupDepth + 1));
  auto [depth, t] = innermost(shapes);
  EXPECT_EQ(depth, kMaxGroupDepth);
  // From the inside out: 80 / 2 + 100 is 140, 140 / 2 + 100 is 170, 170 / 2 + 100 is 185. That is
  // the x inside the deepest group kept, and each kept group adds another 100.
  EXPECT_EQ(t.x, static_cast<long long>(kMaxGroupDepth) * 100 + 185);
  // The width passes through the three half scales: 800 / 2 / 2 / 2 is 100.
  EXPECT_EQ(t.w, 100);
  // One entry stands for the three groups dropped, with their number after the code.
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.shape.elementDropped x3"});
  EXPECT_EQ(f.param("pptx.shape.elementDropped", "name"), "grpSp");

  // What was read goes through the document's own JSON and back.
  auto back = shapes_from_json(shapes_to_json(shapes));
  ASSERT_TRUE(back.has_value()) << back.error();
  EXPECT_EQ(*back, shapes);
}

TEST(ShapeTree, GroupsAtTheModelDepthStayGroups) {
  ShapeFixture f;
  // The vector returned by read lives until the end of this full expression, and innermost returns
  // copies, so nothing here refers to it afterwards.
  auto [depth, t] = innermost(f.read(nested_groups(kMaxGroupDepth, kMaxGroupDepth + 1)));
  EXPECT_EQ(depth, kMaxGroupDepth);
  EXPECT_EQ(t.x, static_cast<long long>(kMaxGroupDepth) * 100 + 80);
  EXPECT_TRUE(f.warning_codes().empty());
}

TEST(ShapeTree, TreeNestedToTheXmlLimitReadsOnTheDefaultStack) {
  ShapeFixture f;
  // Groups and alternate content nested nearly as deep as the parser allows.
  std::string open, close;
  // Each round opens three nested elements, about 900 in all. The groups have no frame, so they
  // neither move nor scale the shape and it keeps its x of 80, however many of them are flattened.
  for (int i = 0; i < 300; ++i) {
    open += "<p:grpSp><p:grpSpPr/><mc:AlternateContent><mc:Fallback>";
    close += "</mc:Fallback></mc:AlternateContent></p:grpSp>";
  }
  std::vector<Shape> shapes = f.read(sp_tree(open + sp(5, xfrm(80, 0, 800, 800)) + close));
  auto [depth, t] = innermost(shapes);
  EXPECT_EQ(depth, kMaxGroupDepth);
  EXPECT_EQ(t.x, 80);
}

TEST(ShapeTree, CommonPropertiesOfEveryShape) {
  struct Case {
    std::string c_nv_pr_attrs, locks, xfrm_attrs;
    bool hidden, lock_aspect;
    double rotation;
  };
  // Rotation is written in 60000ths of a degree and read into 0 up to but not including 360:
  // -5400000 is -90 and becomes 270, and 21600000 is a full turn and becomes 0. Words that are no
  // XML boolean, such as yes or maybe, count as false, and a picture's lock element is honoured
  // inside a p:sp too.
  const Case cases[] = {
      {" hidden=\"1\"", "<a:spLocks noChangeAspect=\"true\"/>", " rot=\"-5400000\"", true, true, 270},
      {" hidden=\"yes\"", "<a:spLocks noChangeAspect=\"maybe\"/>", " rot=\"21600000\"", false, false, 0},
      {" hidden=\"false\"", "<a:picLocks noChangeAspect=\"1\"/>", " rot=\"5400000\"", false, true, 90},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    std::string shape = "<p:sp><p:nvSpPr><p:cNvPr id=\"7\" name=\"\" descr=\"alt text\"" + c.c_nv_pr_attrs +
                        "/><p:cNvSpPr>" + c.locks + "</p:cNvSpPr><p:nvPr/></p:nvSpPr><p:spPr>" +
                        xfrm(1, 2, 3, 4, c.xfrm_attrs) + "</p:spPr></p:sp>";
    std::vector<Shape> shapes = f.read(sp_tree(shape));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].hidden, c.hidden) << c.c_nv_pr_attrs;
    EXPECT_EQ(shapes[0].lock_aspect, c.lock_aspect) << c.locks;
    EXPECT_EQ(shapes[0].transform.rotation_deg, c.rotation) << c.xfrm_attrs;
    EXPECT_EQ(shapes[0].alt, std::optional<std::string>("alt text"));
  }
}

// The click action beside the hover action must survive; only the hover one is given up.
TEST(ShapeTree, MouseOverActionIsDroppedWithItsWarning) {
  ShapeFixture f;
  std::string shape =
      "<p:sp><p:nvSpPr><p:cNvPr id=\"7\" name=\"\"><a:hlinkClick r:id=\"\" action=\"ppaction://hlinkshowjump?jump=nextslide\"/>"
      "<a:hlinkMouseOver r:id=\"\" action=\"ppaction://hlinkshowjump?jump=lastslide\"/></p:cNvPr><p:cNvSpPr/><p:nvPr/>"
      "</p:nvSpPr><p:spPr>" +
      xfrm(1, 2, 3, 4) + "</p:spPr></p:sp>";
  std::vector<Shape> shapes = f.read(sp_tree(shape));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_TRUE(shapes[0].click_action.has_value());
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.shape.mouseOver"});
}

// The ends go inside p:cNvCxnSpPr, after which the connector has a frame and a preset of its own,
// so it is readable even with no end glued.
std::string cxn(int id, std::string_view ends) {
  return "<p:cxnSp><p:nvCxnSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"\"/><p:cNvCxnSpPr>" +
         std::string(ends) + "</p:cNvCxnSpPr><p:nvPr/></p:nvCxnSpPr><p:spPr>" + xfrm(0, 0, 10, 10) +
         testing::prst("straightConnector1") + "</p:spPr></p:cxnSp>";
}

TEST(ShapeTree, DesignTreeKeepsTheShapesThatAreNoPlaceholders) {
  ShapeFixture f;
  // Ids are taken from here in document order: the two shapes get 50 and 51, the connector 52, and
  // the skipped title placeholder uses none, which leaves 53 as the next.
  f.presentation.next_id = 50;
  std::string tree = sp_tree(sp(2, xfrm(0, 0, 1, 1), "", "<p:ph type=\"title\"/>") + sp(3, xfrm(0, 0, 1, 1)) +
                     sp(3, xfrm(5, 5, 1, 1)) + cxn(4, "<a:stCxn id=\"3\" idx=\"1\"/><a:endCxn id=\"99\"/>"));
  ooxml::XmlElement el = testing::parse_xml(tree);
  std::vector<Shape> shapes = read_design_shape_tree(f.ctx, "/ppt/slideLayouts/slideLayout1.xml", el);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].id, 50u);
  EXPECT_EQ(shapes[1].id, 51u);  // the same file id: a fresh model id
  EXPECT_EQ(shapes[0].name, "S3");
  const Connector& c = std::get<Connector>(shapes[2].kind);
  ASSERT_TRUE(c.start.has_value());
  EXPECT_EQ(c.start->shape, 50u);  // the first shape of that file id
  EXPECT_EQ(c.start->site, 1u);
  EXPECT_FALSE(c.end.has_value());
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.connector.missingShapes"});
  EXPECT_EQ(f.presentation.next_id, 53u);
}

TEST(ShapeTree, RenumberingNamesShapesAndRecordsTheFirstFileId) {
  Presentation p = presentation_with_size(100, 100);
  p.next_id = 7;
  Shape group;
  group.id = 3;
  Shape child;
  child.id = 3;
  // The child is copied into the group here, so its new id has to be looked up through the group,
  // not in the local variable.
  group.kind = ShapeGroup{{child}};
  ShapeIdMap ids;
  renumber_shape(p, group, ids);
  EXPECT_EQ(group.id, 7u);
  EXPECT_EQ(children_of(group)[0].id, 8u);
  EXPECT_EQ(group.name, "Group 7");
  // Group and child share file id 3. The group is numbered first, so the map keeps 3 to 7 and the
  // child's 8 does not replace it.
  EXPECT_EQ(ids, (ShapeIdMap{{3, 7}}));
  EXPECT_EQ(p.next_id, 9u);
}

}  // namespace
}  // namespace dravo::pptx
