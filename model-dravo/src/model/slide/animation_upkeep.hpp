#pragma once
// Keeping a slide's animation list consistent with its shapes: dropping
// animations whose shape or trigger is gone, and ordering the list in
// trigger blocks (the untriggered main sequence first, then one block per
// trigger in the order each trigger first occurs).

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/animation/animation.hpp"
#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

// The number of animations removed: those whose animated shape is not in
// the tree, whose click trigger names no shape of the tree, or whose
// bookmark trigger names no media shape with a bookmark of exactly that
// name.
std::size_t prune_animations(std::vector<Animation>& animations, std::span<const Shape> shapes);

// True when the order changed. Stable within each block.
bool normalize_animation_triggers(std::vector<Animation>& animations);

// The position of the first animation with the id.
std::optional<std::size_t> animation_index(std::span<const Animation> animations, NodeId id);

}  // namespace dravo
