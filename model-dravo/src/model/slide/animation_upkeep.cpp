/*
 * Prunes, orders and searches a slide's animation list without keeping any state between calls.
 * Pruning looks up each animation's shape and trigger in the shape tree, while ordering compares
 * only the triggers with one another and never consults the shapes.
 */
#include "model/slide/animation_upkeep.hpp"

#include <algorithm>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

bool trigger_valid(const StartOn& on, std::span<const Shape> shapes) {
  if (const auto* click = std::get_if<std::uint64_t>(&on)) return shape_tree_find(shapes, *click) != nullptr;
  const auto& bm = std::get<StartOnBookmark>(on);
  const Shape* s = shape_tree_find(shapes, bm.shape);
  const auto* clip = s ? std::get_if<MediaClip>(&s->kind) : nullptr;
  if (!clip) return false;
  // Names must match exactly, so "intro" does not find a bookmark called "Intro".
  return std::any_of(clip->bookmarks.begin(), clip->bookmarks.end(),
                     [&](const Bookmark& b) { return b.name == bm.name; });
}

// none, click(shape) or bookmark(shape, name); equal keys compare equal.
bool same_trigger(const std::optional<StartOn>& a, const std::optional<StartOn>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace

std::size_t prune_animations(std::vector<Animation>& animations, std::span<const Shape> shapes) {
  const std::size_t before = animations.size();
  std::erase_if(animations, [&](const Animation& a) {
    if (!shape_tree_find(shapes, a.shape)) return true;
    return a.start_on && !trigger_valid(*a.start_on, shapes);
  });
  return before - animations.size();
}

bool normalize_animation_triggers(std::vector<Animation>& animations) {
  // Block 0 is seeded with the empty trigger, so untriggered animations come first even when the
  // list opens with a triggered one.
  std::vector<std::optional<StartOn>> groups = {std::nullopt};
  std::vector<std::size_t> block;
  block.reserve(animations.size());
  for (const Animation& a : animations) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return same_trigger(g, a.start_on); });
    if (it == groups.end()) it = groups.insert(groups.end(), a.start_on);
    block.push_back(static_cast<std::size_t>(it - groups.begin()));
  }
  std::vector<std::size_t> order(animations.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted, not animations. Blocks 0,1,0,2,1 give the order 0,2,1,4,3; stability keeps
  // the list order within a block.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return block[x] < block[y]; });
  bool changed = false;
  for (std::size_t i = 0; i < order.size(); ++i) changed = changed || order[i] != i;
  // Leaving here, before anything is moved, keeps an ordered list untouched.
  if (!changed) return false;
  std::vector<Animation> sorted;
  sorted.reserve(animations.size());
  // Each index occurs once in the order, so no element is moved from twice.
  for (std::size_t i : order) sorted.push_back(std::move(animations[i]));
  animations = std::move(sorted);
  return true;
}

std::optional<std::size_t> animation_index(std::span<const Animation> animations, NodeId id) {
  for (std::size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].id == id) return i;
  }
  return std::nullopt;
}

}  // namespace dravo
