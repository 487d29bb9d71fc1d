/*
 * Exercises pruning, trigger ordering and id lookup on small hand-built lists. Small builders make
 * animations and triggers, and results are compared as id sequences, so the ids tell which
 * animations survived and in what order.
 */
#include "model/slide/animation_upkeep.hpp"

#include <gtest/gtest.h>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

Animation anim(NodeId id, NodeId shape, std::optional<StartOn> on = std::nullopt) {
  Animation a;
  a.id = id;
  a.shape = shape;
  a.start_on = std::move(on);
  return a;
}

StartOn click(NodeId shape) { return StartOn{std::uint64_t{shape}}; }
StartOn bookmark(NodeId shape, std::string name) { return StartOn{StartOnBookmark{shape, std::move(name)}}; }

std::vector<NodeId> ids(const std::vector<Animation>& list) {
  std::vector<NodeId> out;
  for (const Animation& a : list) out.push_back(a.id);
  return out;
}

// An auto shape 5, a media shape 7 with bookmarks "x" and "Intro", and a group 8 holding shape 9,
// which can be found only by descending into the group.
std::vector<Shape> slide_shapes() {
  Shape a = default_new_shape();
  a.id = 5;
  a.kind = ShapeAuto{};
  Shape video = default_new_shape();
  video.id = 7;
  MediaClip clip;
  clip.bookmarks = {Bookmark{"x", 100}, Bookmark{"Intro", 0}};
  video.kind = clip;
  Shape inner = default_new_shape();
  inner.id = 9;
  Shape g = new_group_shape({inner});
  g.id = 8;
  return {a, video, g};
}

TEST(PruneAnimations, ShapesAndTriggers) {
  const std::vector<Shape> shapes = slide_shapes();
  // Four go: 2 animates the absent shape 6, 4 waits for a click on it, 11 differs from "Intro" in
  // case, and 12 asks for a bookmark of shape 5, which is no media clip. Animation 3 stays because
  // shape 9 is found inside the group.
  std::vector<Animation> list = {anim(1, 5),  anim(2, 6),  anim(3, 9, click(5)), anim(4, 5, click(6)),
                                 anim(10, 5, bookmark(7, "x")), anim(11, 5, bookmark(7, "intro")),
                                 anim(12, 5, bookmark(5, "x")), anim(13, 8)};
  EXPECT_EQ(prune_animations(list, shapes), 4u);
  EXPECT_EQ(ids(list), (std::vector<NodeId>{1, 3, 10, 13}));
  EXPECT_EQ(prune_animations(list, shapes), 0u);
}

TEST(NormalizeAnimationTriggers, BlocksInFirstOccurrenceOrder) {
  std::vector<Animation> list = {anim(1, 1), anim(2, 1, click(5)), anim(3, 1), anim(4, 1, bookmark(7, "x")),
                                 anim(5, 1, click(5))};
  EXPECT_TRUE(normalize_animation_triggers(list));
  EXPECT_EQ(ids(list), (std::vector<NodeId>{1, 3, 2, 5, 4}));
  EXPECT_FALSE(normalize_animation_triggers(list));

  // With no untriggered animation block 0 stays empty. "x" takes block 1, the click block 2 and
  // "X" block 3, since names differing in case are separate triggers.
  std::vector<Animation> triggered = {anim(1, 1, bookmark(7, "x")), anim(2, 1, click(5)), anim(3, 1, bookmark(7, "x")),
                                      anim(4, 1, bookmark(7, "X"))};
  EXPECT_TRUE(normalize_animation_triggers(triggered));
  EXPECT_EQ(ids(triggered), (std::vector<NodeId>{1, 3, 2, 4}));

  // A click on shape 7 and a bookmark of shape 7 are different triggers.
  std::vector<Animation> mixed = {anim(1, 1, click(7)), anim(2, 1, bookmark(7, "x")), anim(3, 1, click(7))};
  EXPECT_TRUE(normalize_animation_triggers(mixed));
  EXPECT_EQ(ids(mixed), (std::vector<NodeId>{1, 3, 2}));

  // Long lists sort the same way.
  std::vector<Animation> many;
  // Ids cycle through no trigger, click 1 and click 2, so first-occurrence order coincides with
  // numeric order and the loop below can compare keys.
  for (NodeId i = 0; i < 50; ++i) many.push_back(i % 3 == 0 ? anim(i, 1) : anim(i, 1, click(i % 3)));
  EXPECT_TRUE(normalize_animation_triggers(many));
  for (std::size_t i = 1; i < many.size(); ++i) {
    // 0 can stand for no trigger because the clicks here name only shapes 1 and 2.
    auto key = [](const Animation& a) { return a.start_on ? std::get<std::uint64_t>(*a.start_on) : 0; };
    EXPECT_LE(key(many[i - 1]), key(many[i]));
    if (key(many[i - 1]) == key(many[i])) {
      EXPECT_LT(many[i - 1].id, many[i].id);
    }
  }
}

TEST(AnimationIndex, FirstMatch) {
  // Id 4 occurs twice on purpose; the lookup must answer the earlier position.
  std::vector<Animation> list = {anim(4, 1), anim(6, 1), anim(4, 2)};
  EXPECT_EQ(animation_index(list, 4), 0u);
  EXPECT_EQ(animation_index(list, 6), 1u);
  EXPECT_EQ(animation_index(list, 5), std::nullopt);
}

}  // namespace
}  // namespace dravo
