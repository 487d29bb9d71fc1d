#pragma once
// Adjust handles: each handle's position for the shape's current adjust
// values and, for every adjust a handle drives, a sampled relation between
// the adjust value and the handle's coordinate with a straight-line fit near
// the current value, so that a dragged position can be turned back into an
// adjust value.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coremodel/geometry/guide.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"

namespace dravo {

struct HandleAxis {
  std::string adj;  // the adjust's name
  // Near the current value: coordinate ≈ base + k × adjust value.
  double base = 0;
  double k = 0;
  double min = 0;  // the adjust's range
  double max = 0;
  std::vector<std::pair<double, double>> samples;  // (adjust value, coordinate), ascending

  friend bool operator==(const HandleAxis&, const HandleAxis&) = default;
};

struct AdjustHandle {
  double x = 0;
  double y = 0;
  bool polar = false;
  // xy handle: horizontal and vertical movement. Polar handle: distance from
  // the frame centre and angle.
  std::optional<HandleAxis> x_axis;
  std::optional<HandleAxis> y_axis;

  friend bool operator==(const AdjustHandle&, const AdjustHandle&) = default;
};

// Empty for the line, a custom geometry and a kind the table does not hold.
std::vector<AdjustHandle> geometry_handles(const Preset& geometry, double w, double h, const AdjustMap& adjust);

std::vector<AdjustHandle> preset_handles(const PresetDef& def, double w, double h, const AdjustMap& adjust);

// The 25 evenly spaced sample values from lo to hi.
std::vector<double> handle_axis_sample_values(double lo, double hi);

}  // namespace dravo
