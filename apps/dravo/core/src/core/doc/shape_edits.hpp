#pragma once
// What the shape, arrangement and align handlers share: the check of a
// selection of top-level shapes on one slide, the scaling of a group's
// members when the group is resized, fill and line set through groups, the
// numbers ending shape names, and the nesting limit for groups the
// commands build.

#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include "core/doc/edit_support.hpp"
#include "model/shape/new_shape.hpp"

namespace dravo::core {

// The one slide holding all the listed shapes, each listed once and lying in
// the slide's own list: UnknownShape, "shapes must be on one slide",
// UnknownSlide, "a shape is listed twice", "shapes must not be inside a
// group", checked in this order.
std::expected<NodeId, CoreError> check_arrangement(const Presentation& p, const std::vector<NodeId>& shapes);

// Scales the members' frames (and those of their members) by sx and sy,
// rounding to whole EMU; member tables spread their grid over the new size.
// Rotations and flips stay.
void scale_group_children(std::vector<Shape>& children, double sx, double sy);

// Fill and line: absent keeps, null clears (no fill; the no-line value), a
// value replaces. A group takes neither and passes both to every member.
void apply_shape_style(Shape& shape, const Clearable<Fill>& fill, const Clearable<Line>& line);

// Raises `running` to the number ending each name (the text after the last
// space, an unsigned 32-bit decimal, "+" allowed), members included.
void max_name_number(const std::vector<Shape>& shapes, std::uint32_t& running);
// The number a name ends in, or none.
std::optional<std::uint32_t> name_number(std::string_view name);

// "groups nest at most {} levels deep" when the new shape holds groups
// deeper than the model keeps (it counts as level 1 when it is a group).
std::expected<void, CoreError> check_new_group_depth(const NewShape& shape);
// Likewise for a list about to be placed in a slide's own list.
std::expected<void, CoreError> check_group_depth(const std::vector<Shape>& shapes);

}  // namespace dravo::core
