// The shape commands and "align" through the document core's requests:
// placing, deleting, framing, styling, naming, stacking, grouping and
// aligning shapes, each undone exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/doc/shape_edit_test_support.hpp"
#include "model/shape/shape.hpp"

namespace dravo::core {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

// Ids 2 to 5 run from bottom to top and from left to right, with gaps of 10 between shapes 10
// wide, so both stacking positions and bounding boxes can be worked out by hand. On the deck made
// with this last argument the next new id is 101, not 6, and the grouping test depends on that.
std::string four_shapes() {
  return deck(rect(2, "A", 0, 0, 10, 10) + "," + rect(3, "B", 20, 0, 10, 10) + "," + rect(4, "C", 40, 0, 10, 10) +
              "," + rect(5, "D", 60, 0, 10, 10),
              true);
}

// `levels` groups inside each other around one rectangle; ids from `first`.
std::string nested_groups(std::size_t levels, std::uint64_t first) {
  // The rectangle takes the highest id, first + levels, and the outermost group takes `first`.
  // With 25 levels from 10, the groups are 10 to 34 and the rectangle is 35. Two calls in one deck
  // therefore need ranges that do not overlap.
  std::string inner = rect(first + levels, "R", 0, 0, 10, 10);
  // Wraps from the inside out. The condition tests i before lowering it, so the body sees levels -
  // 1 down to 0 and the unsigned counter ends the loop without a wrapped value being used. Zero
  // levels give the bare rectangle.
  for (std::size_t i = levels; i-- > 0;) inner = group(first + i, "N", 0, 0, 10, 10, inner);
  return inner;
}

TEST(ShapeCommands, AddShapeInsertsAtTheIndexOrOnTop) {
  DocumentCore core;
  load(core, deck(rect(2, "A", 0, 0, 10, 10) + "," + rect(3, "B", 0, 0, 10, 10) + "," + rect(4, "C", 0, 0, 10, 10)));
  const std::string shape = R"({"id":-1,"name":"N","transform":{"x":1,"y":2,"w":3,"h":4},)"
                            R"("kind":{"kind":"auto","value":{"geometry":"ellipse"}}})";
  // With three shapes the valid indexes are 0 to 3, where 3 means on top of them all. Index 4 is
  // the first one past that.
  expect_refused(core, R"({"type":"addShape","slide":1,"index":4,"shape":)" + shape + "}",
                 invalid("shape index 4 out of range 0..=3"));
  expect_refused(core, R"({"type":"addShape","slide":9,"shape":)" + shape + "}", "err unknown_slide: unknown slide 9");
  // The checked apply leaves the command in effect after testing its undo, so the expectations
  // below and the next command see the added shape. The temporary id -1 becomes 5, one above the
  // highest id in the deck, and the reply reports the pair.
  const std::string reply = apply_and_check_undo(core, R"({"type":"addShape","slide":1,"index":1,"shape":)" + shape + "}");
  EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,5]]");
  EXPECT_EQ(slide_names(core), (Names{"A", "N", "B", "C"}));
  // Index 4 was refused above but is valid now, because the slide has grown to four shapes.
  apply_and_check_undo(core, R"({"type":"addShape","slide":1,"index":4,"shape":)" + shape + "}");
  EXPECT_EQ(slide_names(core).back(), "N");
}

// The connector's start names shape 2, which is a group and cannot be glued to. The message calls
// the connector 4 and not -1, so the temporary id has already been given its real value when the
// attachment is refused.
TEST(ShapeCommands, AddShapeRefusesAConnectorGluedWhereItCannotBe) {
  DocumentCore core;
  load(core, deck(group(2, "G", 0, 0, 100, 100, rect(3, "A", 0, 0, 10, 10))));
  expect_refused(core,
                 R"({"type":"addShape","slide":1,"shape":{"id":-1,"transform":{"x":0,"y":0,"w":5,"h":5},)"
                 R"("kind":{"kind":"connector","value":{"kind":"straight","start":{"shape":2,"site":0}}}}})",
                 invalid("connector 4 is attached to shape 2, which cannot take it"));
}

// G holds A (3) and the group H (6), and H holds X (4). Removal has to work upwards: deleting 3
// and 4 empties H, and losing H then empties G, so B alone is left. An empty id list is accepted
// and leaves the slide as it was.
TEST(ShapeCommands, DeleteRemovesShapesAtAnyDepthAndGroupsLeftEmpty) {
  struct Case {
    std::string ids;
    Names top;
  };
  const Case cases[] = {
      {"[3,4]", {"B"}},          // every member: the groups go too
      {"[4]", {"G", "B"}},       // one of two members: the group stays
      {"[2,4]", {"B"}},          // a group and its member, once
      {"[]", {"G", "B"}},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    load(core, deck(group(2, "G", 0, 0, 100, 100, rect(3, "A", 0, 0, 10, 10) + "," +
                                                      group(6, "H", 0, 0, 50, 50, rect(4, "X", 0, 0, 5, 5))) +
                    "," + rect(5, "B", 0, 0, 10, 10)));
    const std::string reply = apply_and_check_undo(core, R"({"type":"deleteShapes","ids":)" + c.ids + "}");
    EXPECT_EQ(slide_names(core), c.top) << c.ids;
    if (c.ids == "[4]") {
      // The inner group lost its only member and went with it.
      EXPECT_EQ(names(std::get<ShapeGroup>(shape_of(core, 2).kind).children), Names{"A"});
    }
  }
  DocumentCore core;
  load(core, four_shapes());
  // One unknown id refuses the whole command, even though shape 2 exists and could have been
  // deleted.
  expect_refused(core, R"({"type":"deleteShapes","ids":[2,99]})", "err unknown_shape: unknown shape 99");
}

TEST(ShapeCommands, SetTransformScalesGroupMembersAndTables) {
  DocumentCore core;
  load(core, deck(group(2, "G", 0, 0, 100, 100, rect(3, "A", 10, 40, 30, 20)) + "," +
                  group(4, "Z", 0, 0, 0, 100, rect(5, "B", 7, 8, 9, 10)) + "," +
                  R"({"id":6,"transform":{"x":0,"y":0,"w":200,"h":100},"kind":{"kind":"table","value":)"
                  R"({"rows":[{"height":50},{"height":50}],"cols":[{"width":100},{"width":100}],)"
                  R"("cells":[[{"text":{}},{"text":{}}],[{"text":{}},{"text":{}}]]}}})"));
  // Both faults are present here, a negative width and an unknown id, and the size is the one
  // reported. The same id with a valid size gives the unknown shape error below, which fixes the
  // order of the two checks.
  expect_refused(core, R"({"type":"setTransform","shapes":[[99,{"x":0,"y":0,"w":-1,"h":1}]]})",
                 invalid("shape size must not be negative"));
  expect_refused(core, R"({"type":"setTransform","shapes":[[99,{"x":0,"y":0,"w":1,"h":1}]]})",
                 "err unknown_shape: unknown shape 99");
  // Group 2 goes from 100x100 to 200x50, so its member is scaled by 2 across and by 1/2 down:
  // 10,40,30,20 becomes 20,20,60,10. The group's own move to 5,5 does not show in those numbers,
  // because members are placed relative to their group. The table's width doubles, and its columns
  // must add up to the new 400.
  apply_and_check_undo(core, R"({"type":"setTransform","shapes":[[2,{"x":5,"y":5,"w":200,"h":50}],)"
                             R"([4,{"x":0,"y":0,"w":50,"h":200}],[6,{"x":0,"y":0,"w":400,"h":100}]]})");
  const Transform& a = shape_of(core, 3).transform;
  EXPECT_EQ((std::vector<std::int64_t>{a.x, a.y, a.w, a.h}), (std::vector<std::int64_t>{20, 20, 60, 10}));
  EXPECT_EQ(shape_of(core, 2).transform.x, 5);
  // Old width 0: the members keep x and w; the height still doubles.
  const Transform& b = shape_of(core, 5).transform;
  EXPECT_EQ((std::vector<std::int64_t>{b.x, b.y, b.w, b.h}), (std::vector<std::int64_t>{7, 16, 9, 20}));
  const Table& t = std::get<Table>(shape_of(core, 6).kind);
  EXPECT_EQ(t.cols[0].width + t.cols[1].width, 400);
}

TEST(ShapeCommands, StyleNameHiddenAndLockAspect) {
  DocumentCore core;
  load(core, deck(group(2, "G", 0, 0, 100, 100, rect(3, "A", 0, 0, 10, 10)) + "," + rect(4, "B", 0, 0, 10, 10)));
  // The list names group 2, yet the fill lands on its member 3. A null "line" is not the same as a
  // missing one: it sets the line's fill to none, while the line still has a width of 12700.
  apply_and_check_undo(core, R"({"type":"setShapeStyle","shapes":[2,4],)"
                             R"("fill":{"kind":"solid","value":{"kind":"rgb","value":"FF0000"}},"line":null})");
  const Shape& member = shape_of(core, 3);
  EXPECT_TRUE(std::holds_alternative<Color>(member.fill));
  EXPECT_EQ(member.line.width, 12700);
  EXPECT_TRUE(std::holds_alternative<FillNone>(member.line.fill));
  EXPECT_EQ(shape_of(core, 2).fill, Fill{FillNone{}});  // the group takes none itself
  // Without "line" the line stays.
  apply_and_check_undo(core, R"({"type":"setShapeStyle","shapes":[4],"fill":null})");
  EXPECT_EQ(shape_of(core, 4).fill, Fill{FillNone{}});
  EXPECT_EQ(shape_of(core, 4).line.width, 12700);

  // An empty name is a valid value and is stored as it is.
  apply_and_check_undo(core, R"({"type":"setName","shape":3,"name":""})");
  EXPECT_EQ(shape_of(core, 3).name, "");
  // Unlike a style, the hidden flag stays on the group itself; the member's own flag remains
  // false.
  apply_and_check_undo(core, R"({"type":"setShapesHidden","shapes":[2],"hidden":true})");
  EXPECT_TRUE(shape_of(core, 2).hidden);
  EXPECT_FALSE(shape_of(core, 3).hidden);
  // The list mixes a shape inside a group with one at the top level, which this command allows,
  // though grouping and aligning refuse shapes inside a group.
  apply_and_check_undo(core, R"({"type":"setLockAspect","shapes":[3,4],"locked":true})");
  EXPECT_TRUE(shape_of(core, 3).lock_aspect && shape_of(core, 4).lock_aspect);
  expect_refused(core, R"({"type":"setName","shape":77,"name":"x"})", "err unknown_shape: unknown shape 77");
}

// Names are listed from bottom to top, starting as A, B, C, G. Several shapes move as a block and
// keep their order: bringing A and B forward takes both past C and gives C, A, B, G, so they must
// not merely swap with each other. A group counts as one sibling.
TEST(ShapeCommands, ZOrderMovesShapesAmongTheirSiblings) {
  struct Case {
    std::string command;
    Names top;
  };
  const Case cases[] = {
      {R"({"type":"zOrder","shapes":[2,3],"op":"bringForward"})", {"C", "A", "B", "G"}},
      {R"({"type":"zOrder","shapes":[3,4],"op":"sendBackward"})", {"B", "C", "A", "G"}},
      {R"({"type":"zOrder","shapes":[2],"op":"bringToFront"})", {"B", "C", "G", "A"}},
      {R"({"type":"zOrder","shapes":[6],"op":"sendToBack"})", {"G", "A", "B", "C"}},
      // A member moves within its group only.
      {R"({"type":"zOrder","shapes":[7],"op":"sendToBack"})", {"A", "B", "C", "G"}},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    load(core, deck(rect(2, "A", 0, 0, 1, 1) + "," + rect(3, "B", 0, 0, 1, 1) + "," + rect(4, "C", 0, 0, 1, 1) + "," +
                    group(6, "G", 0, 0, 9, 9, rect(5, "X", 0, 0, 1, 1) + "," + rect(7, "Y", 0, 0, 1, 1))));
    apply_and_check_undo(core, c.command);
    EXPECT_EQ(slide_names(core), c.top) << c.command;
    // The case for shape 7 leaves the top level unchanged, so the group's children have to be read
    // to see that anything moved.
    if (c.command.find("[7]") != std::string::npos) {
      EXPECT_EQ(names(std::get<ShapeGroup>(shape_of(core, 6).kind).children), (Names{"Y", "X"}));
    }
  }
}

// The group lands where its topmost member stood once the members are taken out. For A and B that
// member is at index 1, but A below it leaves too, so the group ends at index 0, under C and D.
TEST(ShapeCommands, GroupTakesThePlaceOfItsTopmostMember) {
  struct Case {
    std::string ids;
    Names top;
  };
  for (const Case& c : {Case{"[4,5]", {"A", "B", "Group 1"}}, Case{"[3,5]", {"A", "C", "Group 1"}},
                        Case{"[2,3]", {"Group 1", "C", "D"}}}) {
    DocumentCore core;
    load(core, four_shapes());
    const std::string reply =
        apply_and_check_undo(core, R"({"type":"group","shapes":)" + c.ids + R"(,"newId":-1})");
    EXPECT_EQ(slide_names(core), c.top) << c.ids;
    EXPECT_EQ(member(reply, "envelope.patch.idMap"), "[[-1,101]]");
  }
  DocumentCore core;
  load(core, four_shapes());
  apply_and_check_undo(core, R"({"type":"group","shapes":[3,5],"newId":-1})");
  // D was the topmost shape and is in the group, so the group is the last one on the slide. Its
  // frame is the box around B (20 to 30) and D (60 to 70), which gives x 20 and width 50. D is
  // then stored at 60 - 20 = 40.
  const Shape& g = core.document.presentation.slides[0].shapes.back();
  EXPECT_EQ((std::vector<std::int64_t>{g.transform.x, g.transform.y, g.transform.w, g.transform.h}),
            (std::vector<std::int64_t>{20, 0, 50, 10}));
  const auto& members = std::get<ShapeGroup>(g.kind).children;
  EXPECT_EQ(names(members), (Names{"B", "D"}));
  EXPECT_EQ(members[1].transform.x, 40);  // relative to the group
}

// The new number is one above the highest found, whether that name belongs to a member or to a
// shape left outside. "+7" is read as 7, while "7a" does not end in a number and is ignored. The
// range is 32 bits unsigned: 4294967296 does not fit and is skipped, and 4294967295 is reused
// because adding one would overflow.
TEST(ShapeCommands, GroupNameFollowsTheHighestNumberEndingAName) {
  struct Case {
    std::string other, member;
    std::string want;
  };
  const Case cases[] = {
      {"Box 4", "Oval", "Group 5"},   {"Box", "Oval", "Group 1"},
      {"Oval +7", "Box 2", "Group 8"}, {"Box 7a", "Oval 3", "Group 4"},
      {"Box 4294967296", "B", "Group 1"}, {"Box 4294967295", "B", "Group 4294967295"},
      {"Box", "Oval 12", "Group 13"},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    load(core, deck(rect(2, c.other, 0, 0, 1, 1) + "," + rect(3, c.member, 0, 0, 1, 1) + "," + rect(4, "Z", 0, 0, 1, 1)));
    apply_and_check_undo(core, R"({"type":"group","shapes":[3,4],"newId":-1})");
    EXPECT_EQ(slide_names(core).back(), c.want) << c.other << " / " << c.member;
  }
}

// A list of [2,2] has the two entries a group needs, so it is refused as a repeat and not as too
// short. An empty list is on no slide at all, which is why distributing nothing gives the
// one-slide message. Shape 6 is on the second slide and shape 4 is inside group 3.
TEST(ShapeCommands, ArrangementChecksComeInTheirOrder) {
  DocumentCore core;
  load(core, R"({"slides":[{"id":1,"layout":"blank","shapes":[)" + rect(2, "A", 0, 0, 1, 1) + "," +
                 group(3, "G", 0, 0, 9, 9, rect(4, "X", 0, 0, 1, 1)) + "," + rect(5, "B", 0, 0, 1, 1) +
                 R"(]},{"id":100,"layout":"blank","shapes":[)" + rect(6, "O", 0, 0, 1, 1) + "]}]}");
  const std::pair<std::string, std::string> cases[] = {
      {R"({"type":"group","shapes":[2],"newId":-1})", invalid("a group needs at least two shapes")},
      {R"({"type":"group","shapes":[2,99],"newId":-1})", "err unknown_shape: unknown shape 99"},
      {R"({"type":"group","shapes":[2,6],"newId":-1})", invalid("shapes must be on one slide")},
      {R"({"type":"group","shapes":[2,2],"newId":-1})", invalid("a shape is listed twice")},
      {R"({"type":"group","shapes":[2,4],"newId":-1})", invalid("shapes must not be inside a group")},
      {R"({"type":"group","shapes":[2,5],"newId":3})", invalid("id 3 is already in use")},
      {R"({"type":"distribute","shapes":[],"axis":"horizontal"})", invalid("shapes must be on one slide")},
      {R"({"type":"align","shapes":[4],"mode":"left","to":"slide"})", invalid("shapes must not be inside a group")},
      {R"({"type":"align","shapes":[2,5,2],"mode":"left","to":"slide"})", invalid("a shape is listed twice")},
      {R"({"type":"ungroup","group":2})", invalid("shape 2 is not a group")},
      {R"({"type":"ungroup","group":98})", "err unknown_shape: unknown shape 98"},
  };
  // The deck is loaded once for all the cases, so the ids in later cases hold only while the
  // refused commands leave it unchanged.
  for (const auto& [command, want] : cases) expect_refused(core, command, want);
}

TEST(ShapeCommands, GroupsNeverNestDeeperThanTheModelKeeps) {
  DocumentCore core;
  // 25 levels load; grouping them once more would make 26.
  load(core, deck(nested_groups(kMaxGroupDepth, 10) + "," + rect(2, "A", 0, 0, 1, 1) + "," +
                  nested_groups(kMaxGroupDepth - 1, 50)));
  const std::string too_deep = invalid("groups nest at most 25 levels deep");
  expect_refused(core, R"({"type":"group","shapes":[10,2],"newId":-1})", too_deep);
  // This nest is 24 levels deep, so one more group brings it exactly to the limit of 25 and is
  // accepted.
  apply_and_check_undo(core, R"({"type":"group","shapes":[50,2],"newId":-1})");

  // A new shape described 26 groups deep.
  std::string inner = R"({"id":-99,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"auto","value":{"geometry":"rect"}}})";
  // Groups are numbered -1, -2 and so on from the inside out. The innermost shape has -99, well
  // clear of the 26 ids used at most, so no temporary id occurs twice in one command.
  auto wrap = [&](std::size_t levels) {
    std::string s = inner;
    for (std::size_t i = 0; i < levels; ++i)
      s = R"({"id":-)" + std::to_string(i + 1) + R"(,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"group","value":{"children":[)" + s + "]}}}";
    return s;
  };
  expect_refused(core, R"({"type":"addShape","slide":1,"shape":)" + wrap(kMaxGroupDepth + 1) + "}", too_deep);
  apply_and_check_undo(core, R"({"type":"addShape","slide":1,"shape":)" + wrap(kMaxGroupDepth) + "}");
}

// Members are stored relative to the group, so its position is added when they come out: X goes to
// 100 + 10 = 110 and 200 + 5 = 205. They fill the group's place between A and B in their own
// order.
TEST(ShapeCommands, UngroupPutsMembersInTheGroupsPlace) {
  DocumentCore core;
  load(core, deck(rect(2, "A", 0, 0, 1, 1) + "," +
                  group(3, "G", 100, 200, 50, 50, rect(4, "X", 10, 5, 1, 1) + "," + rect(5, "Y", 20, 30, 1, 1)) +
                  "," + rect(6, "B", 0, 0, 1, 1)));
  apply_and_check_undo(core, R"({"type":"ungroup","group":3})");
  EXPECT_EQ(slide_names(core), (Names{"A", "X", "Y", "B"}));
  EXPECT_EQ(shape_of(core, 4).transform.x, 110);
  EXPECT_EQ(shape_of(core, 4).transform.y, 205);
  EXPECT_EQ(shape_of(core, 5).transform.y, 230);
}

TEST(ShapeCommands, DistributeSpacesThreeOrMoreShapes) {
  DocumentCore core;
  load(core, deck(rect(2, "A", 0, 0, 10, 10) + "," + rect(3, "B", 15, 0, 10, 10) + "," + rect(4, "C", 90, 0, 10, 10)));
  apply_and_check_undo(core, R"({"type":"distribute","shapes":[2,4],"axis":"horizontal"})");
  EXPECT_EQ(shape_of(core, 3).transform.x, 15);  // two shapes: nothing moves
  // The ids are given from right to left, so the spacing must follow positions and not the order
  // of the list. The span is 0 to 100 and the shapes take up 30 of it, which leaves two gaps of 35
  // and puts B at 10 + 35 = 45.
  apply_and_check_undo(core, R"({"type":"distribute","shapes":[4,3,2],"axis":"horizontal"})");
  EXPECT_EQ(shape_of(core, 3).transform.x, 45);
}

// On a slide 10 wide, a shape of width 3 centres at 7 / 2, rounded down to 3. Width 13 gives -3 /
// 2, which must become -2, whereas C++ integer division would give -1. Only the axis named by the
// mode changes: "bottom" sets y to 10 - 3 = 7 and leaves x at 5.
TEST(AlignCommand, CentresWithFloorDivision) {
  struct Case {
    std::int64_t w;
    std::string mode;
    std::int64_t x, y;
  };
  const Case cases[] = {
      {3, "centerH", 3, 1},  {13, "centerH", -2, 1}, {3, "right", 7, 1},
      {13, "right", -3, 1},  {3, "left", 0, 1},      {3, "bottom", 5, 7},
  };
  for (const Case& c : cases) {
    DocumentCore core;
    load(core, R"({"slideSize":{"width":10,"height":10},"slides":[{"id":1,"layout":"blank","shapes":[)" +
                   rect(2, "A", 5, 1, c.w, 3) + "]}]}");
    // One shape is aligned to the slide even when the selection is asked.
    apply_and_check_undo(core, R"({"type":"align","shapes":[2],"mode":")" + c.mode + R"(","to":"selection"})");
    EXPECT_EQ(shape_of(core, 2).transform.x, c.x) << c.w << " " << c.mode;
    EXPECT_EQ(shape_of(core, 2).transform.y, c.y) << c.w << " " << c.mode;
  }
}

TEST(AlignCommand, SelectionBoxIsTheUnrotatedExtent) {
  DocumentCore core;
  std::string turned = rect(4, "C", 60, 20, 5, 5);
  // Adds the rotation by replacing the six characters that close the transform, so it relies on
  // how `rect` writes its height. If that text were not found, `replace` would throw and not leave
  // the shape unrotated unnoticed.
  turned.replace(turned.find(R"("h":5})"), 6, R"("h":5,"rotationDeg":45})");
  load(core, deck(rect(2, "A", 10, 0, 30, 10) + "," + rect(3, "B", 0, 50, 100, 10) + "," + turned));
  // The right edges are 40, 100 and 65, so the target is 100, and the x values become 100 - 30 =
  // 70 and 100 - 5 = 95. The box around C turned by 45 degrees is about 7 wide, and using it would
  // put C about 1 further left.
  apply_and_check_undo(core, R"({"type":"align","shapes":[2,3,4],"mode":"right","to":"selection"})");
  EXPECT_EQ(shape_of(core, 2).transform.x, 70);
  EXPECT_EQ(shape_of(core, 3).transform.x, 0);  // it made the edge
  EXPECT_EQ(shape_of(core, 4).transform.x, 95);  // by its unrotated frame
  // Already aligned: still a step of its own.
  const std::size_t steps = core.undo.size();
  // Sent as a plain request so that the undo steps can be counted around it. Both shapes already
  // end at 100, yet the command must still add exactly one step.
  EXPECT_EQ(error_of(request(core, apply(R"({"type":"align","shapes":[2,3],"mode":"right","to":"selection"})"))), "");
  EXPECT_EQ(core.undo.size(), steps + 1);
}

// The connector is glued at both ends, but its stored frame of 0,0,1,1 does not reach from A to B,
// whose left edges are 1000 apart.
constexpr std::string_view kGlued =
    R"({"slides":[{"id":1,"layout":"blank","shapes":[)"
    R"({"id":2,"name":"A","transform":{"x":0,"y":0,"w":100,"h":100},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":3,"name":"B","transform":{"x":1000,"y":0,"w":100,"h":100},"kind":{"kind":"auto","value":{"geometry":"rect"}}},)"
    R"({"id":4,"name":"C","transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"connector","value":{"kind":"straight",)"
    R"("start":{"shape":2,"site":3},"end":{"shape":3,"site":1}}}}]}]})";

TEST(ShapeCommands, MovingAGluedShapeReroutesItsConnectorRenamingDoesNot) {
  DocumentCore core;
  load(core, kGlued);
  // A copy, not a reference, so that it keeps the frame from before the commands. It is read after
  // loading, so the comparisons cover only what the commands change.
  const Transform before = shape_of(core, 4).transform;
  apply_and_check_undo(core, R"({"type":"setName","shape":2,"name":"Renamed"})");
  EXPECT_EQ(shape_of(core, 4).transform, before);
  // A move of a single unit is enough to require a new route, although the connector is not named
  // in the command.
  apply_and_check_undo(core, R"({"type":"setTransform","shapes":[[2,{"x":1,"y":0,"w":100,"h":100}]]})");
  EXPECT_NE(shape_of(core, 4).transform, before);
  // Moved by the alignment while its glued shapes stay: cut loose.
  apply_and_check_undo(core, R"({"type":"align","shapes":[4],"mode":"bottom","to":"slide"})");
  const Connector& c = std::get<Connector>(shape_of(core, 4).kind);
  EXPECT_FALSE(c.start.has_value());
  EXPECT_FALSE(c.end.has_value());
}

}  // namespace
}  // namespace dravo::core
