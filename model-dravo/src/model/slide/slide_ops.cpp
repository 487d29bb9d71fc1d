/*
 * Applies list-level operations to one slide by picking out its shapes, animations, transition or
 * id and handing them to functions that know nothing of slides. Edits are made in place on the
 * slide passed in, and the lookups return copies or a pointer into it.
 */
#include "model/slide/slide_ops.hpp"

#include "model/design/layout_shapes.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/slide/animation_upkeep.hpp"
#include "model/slide/layout_switch.hpp"

namespace dravo {

void switch_slide_layout(Slide& slide, const Layout& from, const Layout& to) {
  // Only the shape list is passed, so the old frames must come from the caller's `from`;
  // shape_from_placeholder builds the shapes that `to` has and the slide lacks.
  switch_placeholders(slide.shapes, from.placeholders, to.placeholders, shape_from_placeholder);
  slide.layout = to.kind;
}

void reset_slide_placeholders(Slide& slide, const Layout& layout) {
  reset_placeholders(slide.shapes, layout.placeholders, shape_from_placeholder);
}

std::optional<SlideFault> validate_slide(const Slide& slide) {
  return validate_slide_content(slide.id, slide.transition, slide.shapes, slide.animations);
}

std::optional<std::size_t> animation_index(const Slide& slide, NodeId animation) {
  // The explicit span picks the overload for a list of animations.
  return animation_index(std::span<const Animation>(slide.animations), animation);
}

std::size_t prune_animations(Slide& slide) { return prune_animations(slide.animations, slide.shapes); }

bool normalize_animation_triggers(Slide& slide) { return normalize_animation_triggers(slide.animations); }

const Shape* find_shape_in_slide(const Slide& slide, NodeId id) { return shape_tree_find(slide.shapes, id); }

std::optional<Transform> shape_frame_in_slide(const Slide& slide, NodeId id) {
  return shape_frame_in_tree(slide.shapes, id);
}

std::vector<NodeId> slide_connector_ids(const Slide& slide) { return collect_connector_ids(slide.shapes); }

std::vector<NodeId> detach_invalid_connector_ends(Slide& slide) { return detach_invalid_connector_ends(slide.shapes); }

}  // namespace dravo
