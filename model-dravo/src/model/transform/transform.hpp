#pragma once
// Where a shape sits on its slide: the offset and extent of its box in EMU,
// its rotation in degrees and whether it is mirrored. Lengths may be any
// signed 64-bit value, negative sizes included; the rotation is kept as read
// (not normalised into 0..360).

#include <cstdint>

#include "json/declare.hpp"

namespace dravo {

struct Transform {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t w = 0;
  std::int64_t h = 0;
  double rotation_deg = 0;
  bool flip_h = false;
  bool flip_v = false;

  friend bool operator==(const Transform&, const Transform&);
};

template <class = void>
constexpr auto json_declaration(json::For<Transform>) {
  using json::field;
  return json::compiled_apart(json::record<Transform>(
      "Transform", field("x", &Transform::x), field("y", &Transform::y), field("w", &Transform::w),
      field("h", &Transform::h),
      // Left out at 0 (negative zero too); a NaN is not 0 and is written.
      field("rotationDeg", &Transform::rotation_deg).defaulted().omit_if_default(),
      field("flipH", &Transform::flip_h).defaulted().omit_if_default(),
      field("flipV", &Transform::flip_v).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Transform);
