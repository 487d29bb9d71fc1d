/*
 * Runs the presentation checks on small fake documents, which the check templates accept because
 * the member names match. sample() builds one document that passes, and the tests damage it and
 * compare the resulting text. The first test edits a single document step by step, so the order of
 * its lines matters; the second takes a fresh sample() for each case.
 */
#include "model/presentation/presentation_checks.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

// Stand-ins with the members the checks use.
struct FakeLayout {
  LayoutKind kind;
  std::vector<Shape> shapes;
};
struct FakeMaster {
  std::vector<Shape> shapes;
};
struct FakeDesign {
  std::uint32_t id = 0;
  FakeMaster master;
  std::vector<FakeLayout> layouts;
  int theme = 0;
};
struct FakeSlide {
  NodeId id = 0;
  // Empty means the document's own layouts apply, as for the second slide of sample().
  std::optional<std::uint32_t> design;
  LayoutKind layout;
  std::optional<Transition> transition;
  std::vector<Shape> shapes;
  std::vector<Animation> animations;
};
struct FakePres {
  std::vector<FakeSlide> slides;
  FakeMaster master;
  std::vector<FakeLayout> layouts;
  int theme = 0;
  std::vector<FakeDesign> designs;
  std::vector<Section> sections;
};

Shape shape(NodeId id) {
  Shape s = default_new_shape();
  s.id = id;
  s.kind = ShapeAuto{};
  return s;
}

// Node ids are 1 to 6 on the slides, 20 and 21 in the document's layout and master, 30 and 31 in
// the design. Leaving designs out of the count would give a next id of 22 instead of 32.
FakePres sample() {
  FakePres p;
  p.layouts = {FakeLayout{BuiltinLayout::title, {shape(20)}}, FakeLayout{LayoutKind::custom("Photo"), {}}};
  p.master.shapes = {shape(21)};
  FakeSlide a;
  a.id = 1;
  a.shapes = {shape(2), new_group_shape({shape(3)})};
  a.shapes[1].id = 4;
  Animation anim;
  anim.id = 5;
  anim.shape = 2;
  a.animations = {anim};
  FakeSlide b;
  b.id = 6;
  b.layout = LayoutKind::custom("Photo");
  p.slides = {a, b};
  FakeDesign d;
  // Equal to the grouped shape's id without a clash: design ids are numbered apart from node ids.
  d.id = 3;
  d.master.shapes = {shape(30)};
  d.layouts = {FakeLayout{BuiltinLayout::blank, {shape(31)}}};
  p.designs = {d};
  return p;
}

std::string message(const FakePres& p) {
  auto r = validate_presentation(p);
  return r ? "ok" : model_error_message(r.error());
}

TEST(PresentationChecks, NextIdCountsEveryDesign) {
  FakePres p = sample();
  EXPECT_EQ(next_node_id_from_content(p), 32u);
  EXPECT_EQ(next_node_id_from_content(FakePres{}), 1u);
  EXPECT_EQ(check_document_node_ids(p), std::nullopt);
  // A shape of a further design's layout that repeats a slide's id.
  p.designs[0].layouts[0].shapes[0].id = 2;
  EXPECT_EQ(check_document_node_ids(p), "node id 2 is used twice");
  // With 31 restored, the only repeat in the next step is id 5, which an animation holds;
  // animations and shapes share one number space.
  p.designs[0].layouts[0].shapes[0].id = 31;
  p.designs[0].master.shapes[0].id = 5;
  EXPECT_EQ(check_document_node_ids(p), "node id 5 is used twice");
  // The largest 64-bit id: the counter saturates and the check refuses it.
  p.designs[0].master.shapes[0].id = std::numeric_limits<NodeId>::max();
  // Adding one to this id would wrap round to 0.
  EXPECT_EQ(next_node_id_from_content(p), std::numeric_limits<NodeId>::max());
  EXPECT_EQ(check_document_node_ids(p), "node id 18446744073709551615 is above 9007199254740991");
}

TEST(PresentationChecks, NestedMessages) {
  EXPECT_EQ(message(sample()), "ok");

  FakePres missing_design = sample();
  missing_design.slides.push_back(FakeSlide{});
  missing_design.slides.back().id = 3;
  missing_design.slides.back().design = 5;
  EXPECT_EQ(message(missing_design), "invalid layouts: slide 3 uses the missing design 5");

  FakePres missing_layout = sample();
  // The document's own "Photo" layout does not count for a slide that names a design.
  missing_layout.slides[1].design = 3;  // design 3 has no "Photo" layout
  EXPECT_EQ(message(missing_layout), "invalid layouts: slide 6 uses the missing layout custom:Photo");
  FakePres builtin = sample();
  // No list in the sample holds this kind, yet a built-in kind passes without an entry.
  builtin.slides[1].layout = BuiltinLayout::comparison;
  EXPECT_EQ(message(builtin), "ok");

  FakePres twice = sample();
  twice.layouts.push_back(FakeLayout{LayoutKind::custom("Photo"), {}});
  EXPECT_EQ(message(twice), "invalid layouts: layout custom:Photo is listed twice");
  FakePres design_twice = sample();
  design_twice.designs[0].layouts.push_back(FakeLayout{BuiltinLayout::blank, {}});
  EXPECT_EQ(message(design_twice), "invalid layouts: layout blank is listed twice");

  FakePres zero = sample();
  zero.designs[0].id = 0;
  EXPECT_EQ(message(zero), "invalid layouts: design id 0 is 0 or used twice");
  FakePres reused = sample();
  reused.designs.push_back(reused.designs[0]);
  EXPECT_EQ(message(reused), "invalid layouts: design id 3 is 0 or used twice");

  FakePres bad_slide = sample();
  bad_slide.slides[0].animations.push_back(bad_slide.slides[0].animations[0]);
  EXPECT_EQ(message(bad_slide), "invalid slide NodeId(1): animation id 5 is used twice");

  FakePres sections = sample();
  // Both slides are present, but the slide order is 1, 6, so a complete section in the wrong order
  // still fails.
  sections.sections = {Section{"A", {6, 1}}};
  EXPECT_EQ(message(sections), "invalid sections: sections must hold every slide once, in slide order");
}

}  // namespace
}  // namespace dravo
