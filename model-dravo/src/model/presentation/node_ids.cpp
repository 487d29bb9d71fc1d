/*
 * Hands out node ids and design ids and checks ids that already exist. Node ids come from a
 * counter owned by the caller, which only moves forward here; design ids are worked out from the
 * list in use. Running out is returned as IdsExhausted, which ids_exhausted_message turns into
 * text.
 */
#include "model/presentation/node_ids.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_set>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

std::string decimal(std::uint64_t v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Must visit the same shapes as number(), since its count decides whether the ids suffice.
std::size_t count_tree(const Shape& s) {
  std::size_t n = 1;
  if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) {
    for (const Shape& c : g->children) n += count_tree(c);
  }
  return n;
}

// Numbers a group before its children and checks no limit; assign_shape_ids does that first.
void number(NodeId& counter, Shape& s) {
  s.id = counter++;
  ensure_shape_name(s);
  if (auto* g = std::get_if<ShapeGroup>(&s.kind)) {
    for (Shape& c : g->children) number(counter, c);
  }
}

}  // namespace

std::string ids_exhausted_message(const IdsExhausted& e) {
  return e.space == IdsExhausted::Space::Node ? "no node id is left in this document"
                                              : "no design id is left in this document";
}

// Stays at the largest value, where adding one would wrap to 0.
NodeId node_id_after(NodeId largest) {
  return largest == std::numeric_limits<NodeId>::max() ? largest : largest + 1;
}

std::expected<NodeId, IdsExhausted> allocate_node_id(NodeId& counter) {
  if (counter > kMaxNodeId) return std::unexpected(IdsExhausted{IdsExhausted::Space::Node});
  return counter++;
}

// Returns the counter's earlier value, not the id. With the counter at 10, id 4 leaves it at 10
// and id 12 moves it to 13.
NodeId reserve_node_id(NodeId& counter, NodeId id) {
  const NodeId before = counter;
  counter = std::max(counter, node_id_after(id));
  return before;
}

std::expected<void, IdsExhausted> assign_shape_ids(NodeId& counter, Shape& shape) {
  // The whole tree must fit before any id is handed out.
  const std::size_t needed = count_tree(shape);
  // The first test keeps the subtraction from wrapping. With the counter at kMaxNodeId one id is
  // left: a single shape fits, a group with one child is refused unchanged.
  if (counter > kMaxNodeId || kMaxNodeId - counter + 1 < needed)
    return std::unexpected(IdsExhausted{IdsExhausted::Space::Node});
  number(counter, shape);
  return {};
}

// Normally one above the largest, or 1 for an empty list. Only when the largest value is taken
// does it look for the lowest gap from 1 up: {1, 2, 4, 4294967295} gives 3.
std::expected<std::uint32_t, IdsExhausted> next_design_id(std::span<const std::uint32_t> ids) {
  std::uint32_t largest = 0;
  for (std::uint32_t id : ids) largest = std::max(largest, id);
  if (largest < std::numeric_limits<std::uint32_t>::max()) return largest + 1;
  std::vector<std::uint32_t> sorted(ids.begin(), ids.end());
  std::sort(sorted.begin(), sorted.end());
  std::uint32_t candidate = 1;
  for (std::uint32_t id : sorted) {
    // Passes over 0 and repeated ids.
    if (id < candidate) continue;
    if (id > candidate) break;
    // Incrementing further would wrap to 0; the search below then finds this candidate in use and
    // the call fails.
    if (candidate == std::numeric_limits<std::uint32_t>::max()) break;
    ++candidate;
  }
  if (!std::binary_search(sorted.begin(), sorted.end(), candidate)) return candidate;
  return std::unexpected(IdsExhausted{IdsExhausted::Space::Design});
}

// Appends without clearing out, so ids from several shape lists can be gathered for one check.
void collect_node_ids(std::span<const Shape> shapes, std::vector<NodeId>& out) {
  for (const Shape& s : shapes) {
    out.push_back(s.id);
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) collect_node_ids(g->children, out);
  }
}

// Reports the first offending id only; an empty result means that all ids are distinct and within
// the limit.
std::optional<std::string> check_node_ids(std::span<const NodeId> ids) {
  std::unordered_set<NodeId> seen;
  seen.reserve(ids.size());
  for (NodeId id : ids) {
    if (id > kMaxNodeId) return "node id " + decimal(id) + " is above 9007199254740991";
    if (!seen.insert(id).second) return "node id " + decimal(id) + " is used twice";
  }
  return std::nullopt;
}

}  // namespace dravo
