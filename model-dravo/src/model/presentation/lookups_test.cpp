/*
 * Tests the lookup and upkeep templates on small hand-made presentations. The templates need only
 * certain member names, so plain structs take the place of the real slide, layout, master and
 * presentation types.
 */
#include "model/presentation/lookups.hpp"

#include <gtest/gtest.h>

#include "model/animation/animation.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/show_settings.hpp"

namespace dravo {
namespace {

struct FakeSlide {
  NodeId id = 0;
  std::vector<Shape> shapes;
  std::vector<Animation> animations;
};
struct FakeLayout {
  std::vector<Shape> shapes;
};
struct FakeMaster {
  std::vector<Shape> shapes;
};
// Member names must match those the templates use; a template that reaches for a new member stops
// compiling here until it is added.
struct FakePres {
  std::vector<FakeSlide> slides;
  FakeMaster master;
  std::vector<FakeLayout> layouts;
  std::vector<CustomShow> custom_shows;
  ShowSettings show_settings;
};

Shape text_shape(NodeId id) {
  Shape s = default_new_shape();
  s.id = id;
  // The text body is present but has no paragraph. Without a body, ensure_shape_paragraphs would
  // skip the shape.
  s.kind = ShapeAuto{Preset(PresetKind::rect), {}, TextBody{}};
  return s;
}

// Slide 1 holds group 2 with shape 3 inside and animation 4 on it; slide 5 holds shape 6. No
// number is used twice, so a lookup of the wrong kind finds nothing.
FakePres sample() {
  FakePres p;
  Shape g = new_group_shape({text_shape(3)});
  g.id = 2;
  Animation a;
  a.id = 4;
  a.shape = 3;
  p.slides = {FakeSlide{1, {g}, {a}}, FakeSlide{5, {text_shape(6)}, {}}};
  return p;
}

TEST(Lookups, ByIdInSlideOrder) {
  FakePres p = sample();
  // Comparing addresses shows that the result points into p and is not a copy.
  EXPECT_EQ(find_slide(p, 5), &p.slides[1]);
  EXPECT_EQ(find_slide(p, 3), nullptr);
  EXPECT_EQ(slide_index_by_id(p, 5), 1u);
  EXPECT_EQ(slide_index_by_id(p, 9), std::nullopt);
  EXPECT_EQ(slide_index_by_id(FakePres{}, 1), std::nullopt);
  EXPECT_EQ(slide_of_shape(p, 3), &p.slides[0]);
  EXPECT_EQ(find_shape(p, 6)->id, 6u);
  EXPECT_EQ(find_slide_by_animation(p, 4), &p.slides[0]);
  EXPECT_EQ(find_slide_by_animation(p, 5), nullptr);

  auto slides = clone_slides_by_id(p, {5, 1});
  ASSERT_TRUE(slides);
  EXPECT_EQ((*slides)[0].id, 5u);
  // Both 8 and 9 are unknown; the first in request order is reported.
  EXPECT_EQ(clone_slides_by_id(p, {1, 8, 9}).error(), 8u);
  // Shape 3 lies inside group 2 yet is asked for first: copies follow the request, not the tree.
  auto shapes = clone_shapes_by_id(p, {3, 2});
  ASSERT_TRUE(shapes);
  EXPECT_EQ((*shapes)[0].id, 3u);
  EXPECT_EQ(clone_shapes_by_id(p, {7}).error(), 7u);
}

TEST(Lookups, EnsureTextParagraphs) {
  FakePres p = sample();
  Shape table = default_new_shape();
  Table t;
  t.cells = {{TableCell{}, TableCell{}}};
  // This cell already has paragraphs and must keep both; only empty bodies are filled.
  t.cells[0][1].text.paragraphs.resize(2);
  table.kind = t;
  p.master.shapes = {table};
  p.layouts = {FakeLayout{{text_shape(9)}}};
  ensure_text_paragraphs(p);
  const auto& inner = std::get<ShapeGroup>(p.slides[0].shapes[0].kind).children[0];
  EXPECT_EQ(std::get<ShapeAuto>(inner.kind).text->paragraphs.size(), 1u);
  const auto& cells = std::get<Table>(p.master.shapes[0].kind).cells[0];
  EXPECT_EQ(cells[0].text.paragraphs.size(), 1u);
  EXPECT_EQ(cells[1].text.paragraphs.size(), 2u);
  EXPECT_EQ(std::get<ShapeAuto>(p.layouts[0].shapes[0].kind).text->paragraphs.size(), 1u);
}

TEST(Lookups, PruneCustomShows) {
  FakePres p = sample();
  // Id 9 names no slide and is dropped; order and the repeated 5 stay, giving {5, 1, 5}.
  p.custom_shows = {CustomShow{1, "A", {5, 9, 1, 5}}, CustomShow{2, "B", {1}}};
  p.show_settings.custom_show = 2;
  EXPECT_TRUE(prune_custom_shows(p));
  EXPECT_EQ(p.custom_shows[0].slide_ids, (std::vector<std::uint64_t>{5, 1, 5}));
  EXPECT_EQ(p.show_settings.custom_show, 2u);
  // A second run finds nothing left to drop, so it reports no change.
  EXPECT_FALSE(prune_custom_shows(p));
  p.show_settings.custom_show = 3;
  EXPECT_TRUE(prune_custom_shows(p));
  EXPECT_FALSE(p.show_settings.custom_show);
}

TEST(Lookups, AudioContentType) {
  EXPECT_FALSE(is_audio_content_type("audio"));
  EXPECT_TRUE(is_audio_content_type("audio/mpeg"));
  EXPECT_TRUE(is_audio_content_type("audio/"));
  EXPECT_FALSE(is_audio_content_type("Audio/mpeg"));
  EXPECT_FALSE(is_audio_content_type("video/mp4"));
}

}  // namespace
}  // namespace dravo
