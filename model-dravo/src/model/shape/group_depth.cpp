#include "model/shape/group_depth.hpp"

#include <algorithm>
#include <vector>

namespace dravo {
namespace {

// Walks the tree with a stack of list positions; `visit` sees each group
// with its level and stops the walk by returning true.
template <class Visit>
void walk_groups(std::span<const Shape> shapes, Visit visit) {
  struct Frame {
    std::span<const Shape> list;
    std::size_t next = 0;
  };
  std::vector<Frame> stack{{shapes, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.list.size()) {
      stack.pop_back();
      continue;
    }
    const Shape& s = top.list[top.next++];
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) {
      if (visit(s, stack.size())) return;
      stack.push_back({g->children, 0});
    }
  }
}

}  // namespace

std::size_t group_depth(std::span<const Shape> shapes) {
  std::size_t deepest = 0;
  walk_groups(shapes, [&](const Shape&, std::size_t level) {
    deepest = std::max(deepest, level);
    return false;
  });
  return deepest;
}

std::optional<NodeId> first_group_deeper_than(std::span<const Shape> shapes, std::size_t max_depth) {
  std::optional<NodeId> found;
  walk_groups(shapes, [&](const Shape& s, std::size_t level) {
    if (level > max_depth) found = s.id;
    return found.has_value();
  });
  return found;
}

}  // namespace dravo
