/*
 * Turns a shape's geometry into paths, connection sites and a text rectangle for a frame of w by
 * h. Preset definitions are compiled and evaluated into a slot environment that supplies every
 * coordinate, while custom paths already hold numbers and are only scaled. Both routes feed a
 * PathBuilder, which keeps its current point in unscaled path units and emits scaled commands.
 * geometry_paths, preset_sites and geometry_text_rect choose the route by the kind of shape, with
 * lines handled directly.
 */
#include "coremodel/geometry/evaluate.hpp"

#include <cmath>
#include <numbers>
#include <type_traits>
#include <variant>

#include "coremodel/geometry/arc.hpp"

namespace dravo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

const PresetDef& rect_def() { return *preset_def(PresetKind::rect); }

}  // namespace

// The parameter sweep of an arc on an ellipse: shared by the path builder and
// the arc conversion.
double arc_parameter_sweep(double theta1, double wr, double hr, double start_rad, double sweep_deg) {
  // Whole turns must be caught here, because the atan2 below cannot tell them from no sweep: 720
  // gives 2π and -360 gives -2π.
  if (std::fabs(sweep_deg) >= 360.0) return std::copysign(kTwoPi, sweep_deg);
  if (!(sweep_deg > 0) && !(sweep_deg < 0)) return 0;  // zero or NaN
  double end = start_rad + sweep_deg * kRadPerDeg;
  // theta1 must come from start_rad by this same formula, or the difference is meaningless.
  double theta2 = std::atan2(std::sin(end) * wr, std::cos(end) * hr);
  double d = theta2 - theta1;
  // atan2 wraps at half a turn, so the difference is moved to the sign of the sweep: on a circle,
  // 170 degrees plus 20 gives -170, a difference of -340, which becomes 20.
  if (sweep_deg > 0) {
    while (d < 0) d += kTwoPi;
    // When a sweep this large ends on the same parameter as it began, it is taken as a full turn
    // and not as none.
    if (sweep_deg > 180.0 && d == 0) d = kTwoPi;
  } else {
    while (d > 0) d -= kTwoPi;
  }
  return d;
}

void PathBuilder::move_to(double x, double y) {
  // Stored before scaling, because arc_to combines the current point with unscaled radii.
  cx_ = x0_ = x;
  cy_ = y0_ = y;
  out_.push_back(PathCmd::MoveTo{x * sx_, y * sy_});
}

void PathBuilder::line_to(double x, double y) {
  cx_ = x;
  cy_ = y;
  out_.push_back(PathCmd::LineTo{x * sx_, y * sy_});
}

void PathBuilder::quad_to(double x1, double y1, double x, double y) {
  cx_ = x;
  cy_ = y;
  out_.push_back(PathCmd::QuadTo{x1 * sx_, y1 * sy_, x * sx_, y * sy_});
}

void PathBuilder::cubic_to(double x1, double y1, double x2, double y2, double x, double y) {
  cx_ = x;
  cy_ = y;
  out_.push_back(PathCmd::CubicTo{x1 * sx_, y1 * sy_, x2 * sx_, y2 * sy_, x * sx_, y * sy_});
}

void PathBuilder::close() {
  // An arc that follows a close starts from the subpath's first point.
  cx_ = x0_;
  cy_ = y0_;
  out_.push_back(PathCmd::Close{});
}

void PathBuilder::arc_to(double wr, double hr, double start_deg, double sweep_deg) {
  double a = start_deg * kRadPerDeg;
  double t1 = std::atan2(std::sin(a) * wr, std::cos(a) * hr);
  double d = arc_parameter_sweep(t1, wr, hr, a, sweep_deg);
  // Subtracting the radius vector at t1 gives the centre, and adding the one at t1 + d gives the
  // end. From (20, 10) with radii of 10, a sweep from 0 to 90 degrees ends at (10, 20).
  cx_ = cx_ - wr * std::cos(t1) + wr * std::cos(t1 + d);
  cy_ = cy_ - hr * std::sin(t1) + hr * std::sin(t1 + d);

  double ewr = wr * sx_, ehr = hr * sy_;
  double st = start_deg, sw = sweep_deg;
  // Uneven scaling keeps the ellipse parameters but changes the angles, so these are derived
  // again: 45 degrees on a circle stretched to double width becomes about 26.6.
  if (sx_ != sy_ && ewr != 0 && ehr != 0) {
    st = std::atan2(std::sin(t1) * ehr, std::cos(t1) * ewr) * kDegPerRad;
    double en = std::atan2(std::sin(t1 + d) * ehr, std::cos(t1 + d) * ewr) * kDegPerRad;
    // The angle difference is known only up to whole turns, so those are split off first. A full
    // turn has turns 1 and rest 0, which gives a sweep of exactly 360.
    double turns = std::trunc(d / kTwoPi);
    double rest = d - kTwoPi * turns;
    double s = en - st;
    // Brings s to the same direction as the remaining sweep.
    if (rest > 0) {
      while (s <= 0) s += 360.0;
    } else if (rest < 0) {
      while (s >= 0) s -= 360.0;
    } else {
      s = 0;
    }
    sw = 360.0 * turns + s;
  }
  out_.push_back(PathCmd::ArcTo{ewr, ehr, st, sw});
}

void PathBuilder::push(const PathCmd& cmd) {
  // Sending each command through the matching method keeps scaling and current point handling the
  // same as for presets.
  std::visit(
      [this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, PathCmd::MoveTo>) move_to(c.x, c.y);
        else if constexpr (std::is_same_v<T, PathCmd::LineTo>) line_to(c.x, c.y);
        else if constexpr (std::is_same_v<T, PathCmd::ArcTo>) arc_to(c.wr, c.hr, c.start_deg, c.sweep_deg);
        else if constexpr (std::is_same_v<T, PathCmd::QuadTo>) quad_to(c.x1, c.y1, c.x, c.y);
        else if constexpr (std::is_same_v<T, PathCmd::CubicTo>) cubic_to(c.x1, c.y1, c.x2, c.y2, c.x, c.y);
        else close();
      },
      cmd.v);
}

PathFill path_fill_from_token(std::string_view f) {
  // Of the one-character tokens, "0" turns the fill off, "d" gives 0.4 and "l" gives -0.4; others
  // fill with no shading.
  if (f.size() == 1) return {f != "0", f == "d" ? 0.4 : f == "l" ? -0.4 : 0.0};
  if (f.size() == 2) return {true, f == "dl" ? 0.2 : f == "ll" ? -0.2 : 0.0};
  return {true, 0.0};
}

ResolvedPath eval_preset_path(const PresetDef::Path& path, const CompiledDef::Path& compiled, const SlotEnv& env) {
  // A path with its own positive width is stretched to the frame: 200 units in a frame of 100
  // scale by 0.5. Otherwise its coordinates are used as they are. Height works likewise and
  // independently.
  double sx = path.w > 0 ? env.w / path.w : 1.0;
  double sy = path.h > 0 ? env.h / path.h : 1.0;
  PathBuilder b(sx, sy);
  for (const auto& c : compiled.commands) {
    // Arguments are slot references, looked up in the environment by position.
    auto v = [&](std::size_t i) { return env(c.args[i]); };
    switch (c.kind) {
      case 'M': {
        double x = v(0), y = v(1);
        b.move_to(x, y);
        break;
      }
      case 'L': {
        double x = v(0), y = v(1);
        b.line_to(x, y);
        break;
      }
      case 'Q': {
        double x1 = v(0), y1 = v(1), x = v(2), y = v(3);
        b.quad_to(x1, y1, x, y);
        break;
      }
      case 'C': {
        double x1 = v(0), y1 = v(1), x2 = v(2), y2 = v(3), x = v(4), y = v(5);
        b.cubic_to(x1, y1, x2, y2, x, y);
        break;
      }
      case 'A': {
        // Angles are in 60,000ths of a degree, so 5400000 is 90 degrees.
        double wr = v(0), hr = v(1), st = v(2) / 60000.0, sw = v(3) / 60000.0;
        b.arc_to(wr, hr, st, sw);
        break;
      }
      // Any other command letter closes the subpath.
      default:
        b.close();
        break;
    }
  }
  ResolvedPath out;
  out.commands = std::move(b).take();
  out.stroke = path.stroke;
  auto [fill, darken] = path_fill_from_token(path.fill);
  out.fill = fill;
  out.darken = darken;
  return out;
}

std::vector<ResolvedPath> preset_paths(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  // c may refer into scratch, so scratch has to stay alive as long as c is used.
  std::optional<CompiledDef> scratch;
  const CompiledDef& c = compiled_form(def, scratch);
  SlotEnv env = eval_slot_env(c, w, h, adjust);
  std::vector<ResolvedPath> out;
  out.reserve(def.paths.size());
  // Source and compiled paths are paired by index, so both lists must have the same order and
  // length.
  for (std::size_t i = 0; i < def.paths.size(); ++i) out.push_back(eval_preset_path(def.paths[i], c.paths[i], env));
  return out;
}

std::vector<ConnectionSite> eval_preset_sites(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  std::optional<CompiledDef> scratch;
  const CompiledDef& c = compiled_form(def, scratch);
  SlotEnv env = eval_slot_env(c, w, h, adjust);
  std::vector<ConnectionSite> out;
  // The spare place is for the centre site that preset_sites appends.
  out.reserve(c.sites.size() + 1);
  for (const auto& s : c.sites) {
    double x = env(s[1]);
    double y = env(s[2]);
    // The angle comes first in a compiled site, before x and y. fmod keeps the sign, so -90 needs
    // the added turn to become 270.
    double a = std::fmod(env(s[0]) / 60000.0, 360.0);
    if (a < 0) a += 360.0;
    out.push_back({x, y, a});
  }
  return out;
}

TextRect preset_text_rect(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  // Without a text rectangle the whole frame is used, and nothing is compiled.
  if (!def.text_rect) return {0, 0, w, h};
  std::optional<CompiledDef> scratch;
  const CompiledDef& c = compiled_form(def, scratch);
  SlotEnv env = eval_slot_env(c, w, h, adjust);
  const auto& r = *c.text_rect;
  return {env(r[0]), env(r[1]), env(r[2]), env(r[3])};
}

std::vector<ResolvedPath> scale_custom_paths(const std::vector<GeomPath>& paths, double w, double h) {
  std::vector<ResolvedPath> out;
  out.reserve(paths.size());
  for (const auto& p : paths) {
    PathBuilder b(p.w > 0 ? w / p.w : 1.0, p.h > 0 ? h / p.h : 1.0);
    for (const auto& c : p.commands) b.push(c);
    out.push_back({std::move(b).take(), p.fill, p.stroke, 0.0});
  }
  return out;
}

std::vector<ResolvedPath> geometry_paths(const Preset& geometry, double w, double h, const AdjustMap& adjust) {
  // A line is the frame's diagonal, stroked but not filled.
  if (geometry.kind == PresetKind::line)
    return {ResolvedPath{{PathCmd::MoveTo{0, 0}, PathCmd::LineTo{w, h}}, false, true, 0.0}};
  if (geometry.is_custom()) return scale_custom_paths(geometry.paths, w, h);
  const PresetDef* def = preset_def(geometry.kind);
  // A kind without a definition is drawn as a rectangle.
  return preset_paths(def ? *def : rect_def(), w, h, adjust);
}

std::vector<ConnectionSite> preset_sites(const Preset& geometry, double w, double h, const AdjustMap& adjust) {
  std::vector<ConnectionSite> out;
  if (geometry.kind == PresetKind::line) {
    // The sites are the two ends, with angles 180 at the start and 0 at the end.
    out = {{0, 0, 180}, {w, h, 0}};
  } else {
    const PresetDef* def = geometry.is_custom() ? nullptr : preset_def(geometry.kind);
    // Custom and undefined shapes borrow the rectangle's sites, and their adjusts are dropped
    // because they were not meant for it.
    out = eval_preset_sites(def ? *def : rect_def(), w, h, def ? adjust : AdjustMap{});
  }
  // The centre comes last for every kind, so the indexes of the other sites do not shift.
  out.push_back({w / 2, h / 2, 0});
  return out;
}

TextRect geometry_text_rect(const Preset& geometry, double w, double h, const AdjustMap& adjust) {
  if (geometry.kind == PresetKind::line || geometry.is_custom()) return {0, 0, w, h};
  const PresetDef* def = preset_def(geometry.kind);
  if (!def) return {0, 0, w, h};
  return preset_text_rect(*def, w, h, adjust);
}

}  // namespace dravo
