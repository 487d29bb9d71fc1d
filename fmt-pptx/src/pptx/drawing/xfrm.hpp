#pragma once
// The frame element of shapes, pictures, graphic frames and groups (a:xfrm or
// p:xfrm): read as raw values for the shape readers to map, written from a
// model Transform.

#include <cstdint>
#include <optional>
#include <utility>

#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "model/transform/transform.hpp"

namespace dravo::pptx {

// The content of one transform element, unconverted: EMU, rotation in
// 60000ths of a degree, negative extents and rotations beyond a turn kept.
struct XfrmData {
  std::int64_t x = 0, y = 0;
  std::int64_t cx = 0, cy = 0;
  std::int64_t rot = 0;
  bool flip_h = false, flip_v = false;
  std::optional<std::pair<std::int64_t, std::int64_t>> child_offset;  // chOff
  std::optional<std::pair<std::int64_t, std::int64_t>> child_extent;  // chExt
  // A position or size lay outside what a file may hold and was clamped.
  bool clamped = false;

  friend bool operator==(const XfrmData&, const XfrmData&) = default;
};

// What DrawingML coordinates may hold: positions from kMinCoordinate to
// kMaxCoordinate, sizes from 0 to kMaxCoordinate (EMU).
inline constexpr std::int64_t kMinCoordinate = -27273042329600;
inline constexpr std::int64_t kMaxCoordinate = 27273042316900;
std::int64_t clamp_coordinate(std::int64_t v);
std::int64_t clamp_extent(std::int64_t v);  // negative sizes as 0

// Reads off, ext, chOff, chExt (the first of each) and the element's rot,
// flipH and flipV; unreadable numbers count as missing (0). Positions beyond
// the coordinate range, and sizes beyond it either way, are clamped into it
// (`clamped`); with a sink that is reported as "pptx.shape.outOfRange".
XfrmData read_xfrm(const ooxml::XmlElement& el, WarningSink* sink = nullptr);

// a:xfrm with rot reduced into one turn (left out at 0), flips as "1", the
// offset and the extent clamped into the coordinate range (negative sizes as
// 0) and, for a group, a child space at 0, 0 of the group's own extent.
void write_xfrm(DrawingWriteContext& ctx, const Transform& t, bool is_group);

}  // namespace dravo::pptx
