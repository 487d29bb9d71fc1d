#pragma once
// Operations on one slide as a whole: moving it to another layout, putting
// its placeholders back, its check after an edit, the upkeep of its
// animations, and the shape-tree operations addressed by slide.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/design/layout.hpp"
#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"
#include "model/slide/slide.hpp"
#include "model/slide/validate_slide.hpp"

namespace dravo {

// Matches the slide's placeholder shapes to the placeholders of `to`, lets
// unmoved ones follow the new frames, removes empty unmatched title and
// content placeholders, adds those `to` lacks (id 0, at the back) and sets
// the slide's layout to the kind of `to`. The caller numbers and names the
// new shapes, then prunes and orders the animations and re-lays the
// connectors.
void switch_slide_layout(Slide& slide, const Layout& from, const Layout& to);

// Every placeholder shape with a definition in the layout returns to its
// frame and body defaults and loses its direct paragraph and run
// formatting; missing title and content placeholders are added (id 0).
void reset_slide_placeholders(Slide& slide, const Layout& layout);

// The slide's transition, tables, connector attachments and animations;
// the first fault with the slide's id.
std::optional<SlideFault> validate_slide(const Slide& slide);

// The position of the first animation with the id.
std::optional<std::size_t> animation_index(const Slide& slide, NodeId animation);

// Removes the animations whose shape or trigger is gone; how many.
std::size_t prune_animations(Slide& slide);
// Orders the animations in trigger blocks; whether the order changed.
bool normalize_animation_triggers(Slide& slide);

// The shape with the id anywhere in the slide's tree, or null.
const Shape* find_shape_in_slide(const Slide& slide, NodeId id);
// The shape's frame in slide coordinates, through its groups.
std::optional<Transform> shape_frame_in_slide(const Slide& slide, NodeId id);
// The ids of the slide's connectors, depth first in list order.
std::vector<NodeId> slide_connector_ids(const Slide& slide);
// Detaches the connector ends whose shape cannot take them; the ids of the
// connectors changed.
std::vector<NodeId> detach_invalid_connector_ends(Slide& slide);

}  // namespace dravo
