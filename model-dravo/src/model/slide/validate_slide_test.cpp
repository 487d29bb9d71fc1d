/*
 * Runs the content check on small hand-made shape lists and compares the exact message of the
 * first fault. The helpers build shapes and animations that pass by themselves, and each step then
 * breaks one thing, or several to show which is reported first.
 */
#include "model/slide/validate_slide.hpp"

#include <gtest/gtest.h>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

Shape auto_shape(NodeId id) {
  Shape s = default_new_shape();
  s.id = id;
  s.kind = ShapeAuto{};
  return s;
}

Shape video(NodeId id, std::vector<Bookmark> bookmarks) {
  Shape s = default_new_shape();
  s.id = id;
  MediaClip clip;
  clip.bookmarks = std::move(bookmarks);
  s.kind = clip;
  return s;
}

Shape picture(NodeId id) {
  Shape s = default_new_shape();
  s.id = id;
  s.kind = ShapePicture{};
  return s;
}

// Fade with the default kind passes the animation's own check, so a test that changes one member
// sees the fault of that member.
Animation anim(NodeId id, NodeId shape) {
  Animation a;
  a.id = id;
  a.shape = shape;
  a.effect = AnimationEffect::fade;
  return a;
}

// Returns the text alone, or nullopt for a slide without fault; the slide id is checked here for
// every fault.
std::optional<std::string> message(const std::vector<Shape>& shapes, const std::vector<Animation>& animations,
                                   std::optional<Transition> transition = std::nullopt) {
  auto f = validate_slide_content(1, transition, shapes, animations);
  if (!f) return std::nullopt;
  EXPECT_EQ(f->slide, 1u);
  return f->message;
}

TEST(ValidateSlide, Animations) {
  const std::vector<Shape> shapes = {auto_shape(5), picture(9), video(7, {Bookmark{"Intro", 0}})};
  EXPECT_EQ(message(shapes, {anim(4, 5), anim(4, 5)}), "animation id 4 is used twice");
  Animation wrong_class = anim(2, 5);
  // Shape 5 exists, so the mismatch of effect and kind is the only fault.
  wrong_class.kind = AnimationKind::emphasis;
  EXPECT_EQ(message(shapes, {wrong_class}), "animation 2: effect Fade is not available for Emphasis animations");
  EXPECT_EQ(message(shapes, {anim(3, 6)}), "animation 3 targets shape 6, which is not on the slide");
  // Picture 9 is on the slide but holds no media, so the target passes the first lookup and fails
  // the second; moving to video 7 cures it.
  Animation play = anim(3, 9);
  play.kind = AnimationKind::media;
  play.effect = AnimationEffect::mediaPlay;
  EXPECT_EQ(message(shapes, {play}), "media animation 3 targets shape 9, which is no audio/video");
  play.shape = 7;
  EXPECT_EQ(message(shapes, {play}), std::nullopt);
  Animation clicked = anim(3, 5);
  clicked.start_on = StartOn{std::uint64_t{8}};
  EXPECT_EQ(message(shapes, {clicked}), "animation 3 is triggered by shape 8, which is not on the slide");
  Animation marked = anim(3, 5);
  // Differs from the clip's bookmark "Intro" only in case, which is enough to miss it.
  marked.start_on = StartOn{StartOnBookmark{7, "intro"}};
  EXPECT_EQ(message(shapes, {marked}), "animation 3 is triggered by bookmark intro of shape 7, which does not exist");
  marked.start_on = StartOn{StartOnBookmark{7, "Intro"}};
  EXPECT_EQ(message(shapes, {marked}), std::nullopt);
}

TEST(ValidateSlide, ConnectorsTablesAndTransitionInOrder) {
  Shape self = default_new_shape();
  self.id = 4;
  Connector c;
  c.start = Attach{4, 0};
  self.kind = c;
  EXPECT_EQ(message({self}, {}), "connector 4 is attached to shape 4, which cannot take it");
  Shape g = new_group_shape({auto_shape(11)});
  g.id = 10;
  c.start = Attach{11, 0};
  c.end = Attach{10, 0};
  self.kind = c;
  // The start is checked before the end, so a message naming 10 shows that shape 11 inside the
  // group was accepted while the group itself was refused.
  EXPECT_EQ(message({g, self}, {}), "connector 4 is attached to shape 10, which cannot take it");

  Shape table = default_new_shape();
  table.id = 12;
  Table t;
  t.rows = {RowSpec{100}};
  t.cols = {ColSpec{100}};
  t.cells = {};  // no cell rows for the one grid row
  table.kind = t;
  // Holds three faults: the nested table without cells, a connector whose targets 11 and 10 are
  // absent from this list, and an animation on missing shape 99. The table is reported.
  auto with_table = message({new_group_shape({table}), self}, {anim(1, 99)});
  ASSERT_TRUE(with_table);
  EXPECT_TRUE(with_table->starts_with("table 12: ")) << *with_table;

  Transition tr;
  tr.kind = TransitionKind::fade;
  tr.direction = EffectDirection::left;
  // The connector is still faulty here, yet the transition is reported, as it is checked first.
  EXPECT_EQ(message({self}, {}, tr), "direction Left does not apply to transition Fade");
  tr.direction.reset();
  // Fade without a direction is valid, so a slide with a transition, a shape and an animation
  // passes as a whole.
  EXPECT_EQ(message({auto_shape(5)}, {anim(1, 5)}, tr), std::nullopt);
}

}  // namespace
}  // namespace dravo
