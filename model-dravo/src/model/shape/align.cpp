/*
 * Moves shapes through pointers, against a given rectangle for alignment or within the shapes' own
 * extent for distribution. The overloads taking a span of shapes collect pointers and hand on to
 * the pointer versions. Computed positions are formed in 128 bits and clamped on the way back, so
 * a result out of range ends at the int64 limit instead of wrapping.
 */
#include "model/shape/align.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace dravo {
namespace {

using Wide = __int128;

std::int64_t sat(Wide v) {
  constexpr Wide lo = std::numeric_limits<std::int64_t>::min();
  constexpr Wide hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(v, lo, hi));
}

// C++ division drops the fraction towards zero, so a negative inexact quotient needs one less: -3
// / 2 gives -1 with remainder -1, and the result is -2.
Wide floor_div(Wide a, Wide b) {
  Wide q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::vector<Shape*> pointers(std::span<Shape> shapes) {
  std::vector<Shape*> out;
  out.reserve(shapes.size());
  for (Shape& s : shapes) out.push_back(&s);
  return out;
}

}  // namespace

void align_shapes(std::span<Shape* const> shapes, AlignMode mode, const AlignRect& r) {
  for (Shape* s : shapes) {
    Transform& t = s->transform;
    switch (mode) {
      case AlignMode::left: t.x = r.x; break;
      case AlignMode::centerH: t.x = sat(Wide(r.x) + floor_div(Wide(r.w) - t.w, 2)); break;
      case AlignMode::right: t.x = sat(Wide(r.x) + r.w - t.w); break;
      case AlignMode::top: t.y = r.y; break;
      case AlignMode::centerV: t.y = sat(Wide(r.y) + floor_div(Wide(r.h) - t.h, 2)); break;
      case AlignMode::bottom: t.y = sat(Wide(r.y) + r.h - t.h); break;
    }
  }
}

void align_shapes(std::span<Shape> shapes, AlignMode mode, const AlignRect& reference) {
  std::vector<Shape*> p = pointers(shapes);
  align_shapes(std::span<Shape* const>(p), mode, reference);
}

void distribute_shapes(std::span<Shape* const> shapes, DistributeAxis axis) {
  const std::size_t n = shapes.size();
  if (n < 3) return;
  const bool horizontal = axis == DistributeAxis::horizontal;
  auto pos = [&](Shape* s) -> std::int64_t& { return horizontal ? s->transform.x : s->transform.y; };
  auto size = [&](Shape* s) { return horizontal ? s->transform.w : s->transform.h; };
  std::vector<Shape*> order(shapes.begin(), shapes.end());
  std::stable_sort(order.begin(), order.end(), [&](Shape* a, Shape* b) { return pos(a) < pos(b); });

  const Wide start = pos(order.front());
  // The farthest edge need not belong to the last shape: a wide earlier one can reach past it.
  Wide end = std::numeric_limits<std::int64_t>::min();
  Wide total = 0;
  for (Shape* s : order) {
    end = std::max(end, Wide(pos(s)) + size(s));
    total += size(s);
  }
  const Wide gap = end - start - total;
  Wide before = 0;
  for (std::size_t k = 0; k < n; ++k) {
    Shape* s = order[k];
    // Share k is k * gap / (n - 1), with half added before the floor. For four shapes and a gap of
    // 10, 23 / 6, 43 / 6 and 63 / 6 give 3, 7 and 10. The first share is 0 and the last the whole
    // gap, so rounding does not add up; overlap can make the gap negative.
    const Wide share = floor_div(2 * Wide(k) * gap + Wide(n) - 1, 2 * (Wide(n) - 1));
    const Wide own = size(s);
    pos(s) = sat(start + before + share);
    before += own;
  }
}

void distribute_shapes(std::span<Shape> shapes, DistributeAxis axis) {
  std::vector<Shape*> p = pointers(shapes);
  distribute_shapes(std::span<Shape* const>(p), axis);
}

}  // namespace dravo
