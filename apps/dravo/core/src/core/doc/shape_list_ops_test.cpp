/*
 * Checks stacking moves, removal of empty groups, crop frames and connector repair on small
 * hand-built lists. Shapes carry small ids that stand for letters, so an expected order can be
 * written as a short string. The connector cases each start from the same glued slide, apply one
 * edit to a copy and compare the result with both the untouched slide and the edited one.
 */
#include "core/doc/shape_list_ops.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command/command_json.hpp"
#include "json/json.hpp"
#include "model/presentation/presentation.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

Shape box(NodeId id, Transform t = Transform{0, 0, 10, 10}) {
  Shape s;
  s.id = id;
  s.transform = t;
  s.kind = ShapeAuto{};
  return s;
}

// Id 1 prints as A, 2 as B and so on, the reverse of the mapping used to build the lists from
// letters.
std::string order(const std::vector<Shape>& shapes) {
  std::string out;
  for (const Shape& s : shapes) out += static_cast<char>('A' + s.id - 1);
  return out;
}

TEST(ShapeListOps, ZOrderMovesAmongSiblings) {
  struct Case {
    std::string list;
    std::set<NodeId> ids;
    ZOrderOp op;
    std::string want;
  };
  // Covers two listed neighbours moving as a block, separated shapes keeping their relative order,
  // shapes already at the edge, and an empty selection.
  const Case cases[] = {
      {"ABC", {1, 2}, ZOrderOp::bringForward, "CAB"},
      {"ABC", {2, 3}, ZOrderOp::sendBackward, "BCA"},
      {"ABCD", {1, 3}, ZOrderOp::bringToFront, "BDAC"},
      {"ABCD", {2, 4}, ZOrderOp::sendToBack, "BDAC"},
      {"ABC", {3}, ZOrderOp::bringForward, "ABC"},
      {"ABC", {1}, ZOrderOp::sendBackward, "ABC"},
      {"ABC", {}, ZOrderOp::bringForward, "ABC"},
  };
  for (const Case& c : cases) {
    std::vector<Shape> shapes;
    for (char ch : c.list) shapes.push_back(box(static_cast<NodeId>(ch - 'A' + 1)));
    reorder_shapes(shapes, c.ids, c.op);
    EXPECT_EQ(order(shapes), c.want) << c.list << " op " << static_cast<int>(c.op);
  }
  // A member moves inside its group, never out of it.
  Shape group = box(7);
  group.kind = ShapeGroup{{box(1), box(2)}};
  std::vector<Shape> top = {group, box(3)};
  reorder_shapes(top, {1}, ZOrderOp::bringToFront);
  // The group stays at the bottom although its member was brought to the front: only the member
  // list was reordered.
  EXPECT_EQ(top[0].id, 7u);
  EXPECT_EQ(order(std::get<ShapeGroup>(top[0].kind).children), "BA");
}

TEST(ShapeListOps, EmptyGroupsGoAtEveryDepth) {
  Shape inner = box(2);
  inner.kind = ShapeGroup{};
  Shape outer = box(1);
  outer.kind = ShapeGroup{{inner}};
  Shape kept = box(3);
  kept.kind = ShapeGroup{{box(4)}};
  // The outer group holds nothing but an empty group, so both must go, while the group with a real
  // member survives.
  std::vector<Shape> shapes = {outer, kept};
  remove_empty_groups(shapes);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].id, 3u);
}

TEST(ShapeListOps, CropKeepsThePictureInPlace) {
  const Transform frame{0, 0, 100, 100};
  const Transform cropped = crop_picture_frame(frame, Crop{}, Crop{0.25, 0, 0, 0});
  EXPECT_EQ(cropped.x, 25);
  EXPECT_EQ(cropped.w, 75);
  // Undoing the crop must recover the full width from the visible part: 75 / 0.75 = 100.
  const Transform back = crop_picture_frame(cropped, Crop{0.25, 0, 0, 0}, Crop{});
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.w, 100);
  // Crops of 0.6 and 0.5 hide more than the whole width, so the frame must come back as it was.
  EXPECT_EQ(crop_picture_frame(frame, Crop{0.6, 0, 0.5, 0}, Crop{}), frame);
}

// A slide with shapes 1 and 2 and connector 3 glued from 1 to 2.
Slide glued_slide() {
  Slide s;
  s.id = 10;
  s.shapes = {box(1, Transform{0, 0, 100, 100}), box(2, Transform{1000, 0, 100, 100})};
  Shape c = box(3, Transform{100, 50, 900, 0});
  Connector k;
  k.start = Attach{1, 3};
  k.end = Attach{2, 1};
  c.kind = k;
  s.shapes.push_back(c);
  reroute_connectors_after_edit(Slide(s), s);  // lay it out once
  return s;
}

// Relies on the connector being third in the list, so it does not fit a slide from which an
// earlier shape was erased.
const Connector& connector(const Slide& s) { return std::get<Connector>(s.shapes[2].kind); }

TEST(ConnectorReroute, WhichEditsMoveTheConnector) {
  const Slide before = glued_slide();
  struct Case {
    std::string name;
    void (*edit)(Slide&);
    // Measured against the slide just after the edit, so a connector moved by the edit itself does
    // not count as rerouted.
    bool rerouted;    // the connector's frame changed
    bool start_glued;
    bool end_glued;
  };
  const Case cases[] = {
      {"renamed shape", [](Slide& s) { s.shapes[0].name = "x"; }, false, true, true},
      {"shape moved one EMU", [](Slide& s) { s.shapes[0].transform.y += 1; }, true, true, true},
      {"shape rotated", [](Slide& s) { s.shapes[1].transform.rotation_deg = 90; }, true, true, true},
      {"connector moved alone", [](Slide& s) { s.shapes[2].transform.y += 500; }, false, false, false},
      {"all moved together",
       [](Slide& s) {
         for (Shape& sh : s.shapes) sh.transform.x += 7;
       },
       false, true, true},
      // Re-routed from its start; the cut end keeps its place, so the frame
      // stays.
      {"shape deleted", [](Slide& s) { s.shapes.erase(s.shapes.begin() + 1); }, false, true, false},
  };
  for (const Case& c : cases) {
    Slide after = before;
    c.edit(after);
    // Kept to separate what the edit did to the frame from what the repair did afterwards.
    const Slide edited = after;
    reroute_connectors_after_edit(before, after);
    // The connector is taken from the back because the deletion case shifts its index.
    const Shape& now = after.shapes.back();
    const Shape& then = edited.shapes.back();
    EXPECT_EQ(!(now.transform == then.transform), c.rerouted) << c.name;
    const auto& k = std::get<Connector>(now.kind);
    EXPECT_EQ(k.start.has_value(), c.start_glued) << c.name;
    EXPECT_EQ(k.end.has_value(), c.end_glued) << c.name;
  }
  EXPECT_TRUE(connector(before).start.has_value());
}

}  // namespace
}  // namespace dravo::core
