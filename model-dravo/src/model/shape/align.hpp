#pragma once
// Aligning shapes to a reference rectangle and distributing three or more
// shapes with equal gaps. Only x or only y is written; sizes, rotation and
// flips stay.

#include <cstdint>
#include <span>

#include "model/enums/command.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

struct AlignRect {
  std::int64_t x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const AlignRect&, const AlignRect&) = default;
};

// Halves round down (towards minus infinity).
void align_shapes(std::span<Shape* const> shapes, AlignMode mode, const AlignRect& reference);
void align_shapes(std::span<Shape> shapes, AlignMode mode, const AlignRect& reference);

// Orders the shapes by position (stably), keeps the first in place, ends
// the last where the farthest edge was, and spreads the gap evenly, each
// share rounded half up. Fewer than three shapes stay.
void distribute_shapes(std::span<Shape* const> shapes, DistributeAxis axis);
void distribute_shapes(std::span<Shape> shapes, DistributeAxis axis);

}  // namespace dravo
