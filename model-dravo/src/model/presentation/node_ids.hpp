#pragma once
// Handing out and checking the ids of a document: the node id counter of
// slides, shapes and animations, and design ids. Neither ever wraps: a
// document that holds the largest id gets an error rather than a reused id.
//
// Node ids are limited to 2^53 - 1, the largest integer the page's numbers
// hold exactly; a loaded document with a larger id is refused.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

inline constexpr NodeId kMaxNodeId = (NodeId{1} << 53) - 1;

// Every id up to the largest has been handed out (or named by the
// document): nothing new can be numbered.
struct IdsExhausted {
  enum class Space : std::uint8_t { Node, Design } space = Space::Node;
  friend bool operator==(const IdsExhausted&, const IdsExhausted&) = default;
};
std::string ids_exhausted_message(const IdsExhausted& e);

// The counter after the largest id in use: one more, saturating at the
// largest 64-bit value (so that a document naming it hands out nothing).
NodeId node_id_after(NodeId largest);

// The counter's value, advancing it; fails once the counter has passed
// kMaxNodeId.
std::expected<NodeId, IdsExhausted> allocate_node_id(NodeId& counter);

// Raises the counter to id + 1 (saturating) when it is lower; returns the
// counter as it was.
NodeId reserve_node_id(NodeId& counter, NodeId id);

// Gives the shape, and then each child of a group in order, an id from the
// counter, and an empty name its default name. On failure nothing is
// changed.
std::expected<void, IdsExhausted> assign_shape_ids(NodeId& counter, Shape& shape);

// One more than the largest design id; 1 when there are none. When the
// largest is 4294967295 the lowest free id is taken instead.
std::expected<std::uint32_t, IdsExhausted> next_design_id(std::span<const std::uint32_t> design_ids);

// The ids that the next-id counter covers, gathered for the load check.
void collect_node_ids(std::span<const Shape> shapes, std::vector<NodeId>& out);

// None, or the load check's message: "node id {} is used twice" for the
// first id met a second time, or "node id {} is above 9007199254740991".
std::optional<std::string> check_node_ids(std::span<const NodeId> ids);

}  // namespace dravo
