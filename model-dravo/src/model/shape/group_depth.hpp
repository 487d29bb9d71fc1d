#pragma once
// How deep groups nest in a shape list, measured without recursion.

#include <cstddef>
#include <optional>
#include <span>

#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

// The deepest group level of the list (0 when it holds no group).
std::size_t group_depth(std::span<const Shape> shapes);

// The id of the first group (depth first, in list order) that lies deeper
// than `max_depth` levels, or none.
std::optional<NodeId> first_group_deeper_than(std::span<const Shape> shapes, std::size_t max_depth);

}  // namespace dravo
