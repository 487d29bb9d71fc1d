#pragma once
// Building the shapes of an edit command from their specs: each spec is
// built in order by the caller's builder (which numbers the shape and
// registers temporary ids); the first failure ends the build and no partial
// list is returned.

#include <expected>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/shape/new_shape.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

// Build: callable taking a const NewShape& and returning
// std::expected<Shape, E>.
template <class Build>
auto build_new_shapes(std::span<const NewShape> specs, Build&& build)
    -> std::expected<std::vector<Shape>, typename std::invoke_result_t<Build&, const NewShape&>::error_type> {
  std::vector<Shape> shapes;
  shapes.reserve(specs.size());
  for (const NewShape& spec : specs) {
    auto shape = build(spec);
    if (!shape) return std::unexpected(std::move(shape.error()));
    shapes.push_back(std::move(*shape));
  }
  return shapes;
}

}  // namespace dravo
