#pragma once
// Operations on shape lists shared by the edit handlers: groups left
// empty, stacking-order moves, the frame of a picture whose crop changes,
// and removals by id.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "model/animation/animation.hpp"
#include "model/enums/command.hpp"
#include "model/picture/picture_props.hpp"
#include "model/shape/shape.hpp"
#include "model/slide/slide.hpp"

namespace dravo::core {

// Removes, at every depth, the groups without members (a group whose
// members were all empty groups goes too).
void remove_empty_groups(std::vector<Shape>& shapes);

// (listed shapes, other shapes), each in its order.
std::pair<std::vector<Shape>, std::vector<Shape>> partition_selected(std::vector<Shape> shapes,
                                                                     const std::set<NodeId>& ids);

// Moves the listed shapes in the stacking order of their own list, at
// every depth (members of a group move among its members).
void reorder_shapes(std::vector<Shape>& shapes, const std::set<NodeId>& ids, ZOrderOp op);

// The picture's frame after its crop changes from `from` to `to`, the
// uncropped picture staying where it is; unchanged when the old crop
// leaves nothing visible.
Transform crop_picture_frame(const Transform& frame, const Crop& from, const Crop& to);

void remove_animations_with_id(std::vector<Animation>& animations, NodeId id);
void remove_slides_in_set(std::vector<Slide>& slides, const std::set<NodeId>& ids);

// Whether the shape changed between two copies of a slide as far as glued
// connectors care: present on one side only, another frame on the slide,
// or other connection sites.
bool glued_shape_changed(const Slide& before, const Slide& after, NodeId shape);

// After an edit of `after` (of which `before` is the copy from before the
// edit): ends glued where they cannot be are cut; a connector moved away
// from its glued shapes lets go of those that stayed (unless they all moved
// with it); connectors that were edited or whose glued shapes changed are
// laid out again.
void reroute_connectors_after_edit(const Slide& before, Slide& after);

}  // namespace dravo::core
