#pragma once
// Evaluating a geometry (a table preset, the straight line or a custom
// geometry) for a frame of w × h and the shape's adjust values: its paths in
// the frame's own coordinates, its connection sites and its text rectangle.
// Every call builds its guide environment afresh; nothing is cached.

#include <vector>

#include "coremodel/geometry/guide.hpp"
#include "coremodel/geometry/path.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"

namespace dravo {

struct ResolvedPath {
  std::vector<PathCmd> commands;
  bool fill = true;
  bool stroke = true;
  // How much the fill is darkened: +0.4 darken, -0.4 lighten, +0.2 darken
  // less, -0.2 lighten less, 0 otherwise.
  double darken = 0;

  friend bool operator==(const ResolvedPath&, const ResolvedPath&) = default;
};

struct ConnectionSite {
  double x = 0;
  double y = 0;
  double angle_deg = 0;  // direction a connector leaves in, [0, 360), 90 = down

  friend bool operator==(const ConnectionSite&, const ConnectionSite&) = default;
};

struct TextRect {
  double l = 0, t = 0, r = 0, b = 0;

  friend bool operator==(const TextRect&, const TextRect&) = default;
};

// Emits commands scaled by (sx, sy) while tracking the current point and the
// subpath start in unscaled units.
class PathBuilder {
 public:
  PathBuilder(double sx, double sy) : sx_(sx), sy_(sy) {}

  void move_to(double x, double y);
  void line_to(double x, double y);
  void quad_to(double x1, double y1, double x, double y);
  void cubic_to(double x1, double y1, double x2, double y2, double x, double y);
  // An elliptical arc from the current point; angles in degrees. When the
  // scale is not uniform the emitted angles are those of the stretched
  // ellipse.
  void arc_to(double wr, double hr, double start_deg, double sweep_deg);
  void close();
  // Feeds one command given in unscaled units.
  void push(const PathCmd& cmd);

  std::vector<PathCmd> take() && { return std::move(out_); }

 private:
  double sx_, sy_;
  double cx_ = 0, cy_ = 0;  // current point
  double x0_ = 0, y0_ = 0;  // subpath start
  std::vector<PathCmd> out_;
};

// Entry points by geometry: the line and custom geometry are built in, a kind
// missing from the table evaluates as rect.
std::vector<ResolvedPath> geometry_paths(const Preset& geometry, double w, double h, const AdjustMap& adjust);
// Always ends with the frame centre (w/2, h/2, 0).
std::vector<ConnectionSite> preset_sites(const Preset& geometry, double w, double h, const AdjustMap& adjust);
TextRect geometry_text_rect(const Preset& geometry, double w, double h, const AdjustMap& adjust);

// Per-definition operations.
std::vector<ResolvedPath> preset_paths(const PresetDef& def, double w, double h, const AdjustMap& adjust);
ResolvedPath eval_preset_path(const PresetDef::Path& path, const CompiledDef::Path& compiled, const SlotEnv& env);

// Fill and darken of a path's fill token (n, 0, d, l, dl, ll).
struct PathFill {
  bool fill;
  double darken;
};
PathFill path_fill_from_token(std::string_view token);
std::vector<ConnectionSite> eval_preset_sites(const PresetDef& def, double w, double h, const AdjustMap& adjust);
TextRect preset_text_rect(const PresetDef& def, double w, double h, const AdjustMap& adjust);
std::vector<ResolvedPath> scale_custom_paths(const std::vector<GeomPath>& paths, double w, double h);

}  // namespace dravo
