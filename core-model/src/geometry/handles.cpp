/*
 * Places the handles of a preset shape and works out how each one follows the adjust values.
 * geometry_handles finds the preset's definition, preset_handles evaluates its guides once for the
 * current adjusts, and each handle then gets up to two axes. A sampled axis re-evaluates the
 * guides across its range and fits coordinate = base + k * adjust around the current value.
 */
#include "geometry/handles.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/rounding.hpp"

namespace dravo {
namespace {

enum class Coord { x, y, radius };

struct HandleCtx {
  const PresetDef& def;
  double w, h;
  const AdjustMap& adjust;
  const PresetDef::Handle& handle;
};

double coordinate(const GuideEnv& env, const HandleCtx& c, Coord which) {
  double x = eval_guide_operand(env, c.handle.ops[6]);
  double y = eval_guide_operand(env, c.handle.ops[7]);
  switch (which) {
    case Coord::x:
      return x;
    case Coord::y:
      return y;
    case Coord::radius:
      break;
  }
  // Distance from the shape's centre: in a 100 by 100 shape, position (80, 90) gives dx 30, dy 40
  // and radius 50.
  double dx = x - c.w / 2, dy = y - c.h / 2;
  return std::sqrt(dx * dx + dy * dy);
}

// Evaluates the handle's coordinate with each value for the adjust `name`.
std::vector<std::pair<double, double>> sample_handle_positions(const HandleCtx& c, std::string_view name,
                                                               const std::vector<double>& values, Coord which) {
  std::vector<std::pair<double, double>> out;
  out.reserve(values.size());
  for (double v : values) {
    // The position can depend on the adjust through other guides, so each value needs a fresh
    // environment. The guides see the rounded integer; the pair keeps the unrounded value.
    GuideEnv env = eval_guide_env_with(c.def, c.w, c.h, c.adjust, name, round_saturating<std::int64_t>(v));
    out.emplace_back(v, coordinate(env, c, which));
  }
  return out;
}

std::optional<HandleAxis> eval_handle_axis(const GuideEnv& env, const HandleCtx& c, std::string_view name,
                                           std::string_view min_text, std::string_view max_text, Coord which) {
  if (name == "-") return std::nullopt;
  double lower = min_text == "-" ? -2000000000.0 : eval_guide_operand(env, min_text);
  double upper = max_text == "-" ? 2000000000.0 : eval_guide_operand(env, max_text);
  double mn = std::fmin(lower, upper), mx = std::fmax(lower, upper);
  // Only the sampling is narrowed here; axis.min and axis.max keep the full range.
  double lo = std::fmax(mn, -200000.0);
  double hi = std::fmax(std::fmin(mx, 200000.0), lo);

  double current = std::fmax(mn, std::fmin(eval_guide_operand(env, name), mx));
  std::vector<double> candidates = handle_axis_sample_values(lo, hi);
  candidates.push_back(current);
  // Ascending; a NaN (only from a degenerate range) sorts last.
  std::sort(candidates.begin(), candidates.end(),
            [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
  std::vector<double> kept;
  kept.reserve(candidates.size());
  // Over 0 to 50000 the step is about 2083.33: a current value of 25000 repeats a sample and is
  // dropped, while 26000 is kept.
  for (double v : candidates)
    if (kept.empty() || !(std::fabs(v - kept.back()) < 0.5)) kept.push_back(v);

  HandleAxis axis;
  axis.adj = std::string(name);
  axis.min = mn;
  axis.max = mx;
  axis.samples = sample_handle_positions(c, name, kept, which);

  const auto& s = axis.samples;
  if (!s.empty()) {
    std::size_t i = 0;
    // Finds the current value, or the sample within 0.5 that was kept in its place.
    for (std::size_t j = 0; j < s.size(); ++j)
      if (std::fabs(s[j].first - current) < 0.5) {
        i = j;
        break;
      }
    std::size_t a = i, b = i;
    // The slope uses the next sample, or the previous one at the top end. Samples (0, 10) and
    // (100, 30) give k 0.2 and base 10; a lone sample gives k 0.
    if (i + 1 < s.size()) b = i + 1;
    else if (i > 0) a = i - 1;
    auto [s1, c1] = s[a];
    auto [s2, c2] = s[b];
    axis.k = std::fabs(s2 - s1) > 1e-9 ? (c2 - c1) / (s2 - s1) : 0.0;
    axis.base = c1 - s1 * axis.k;
  }
  return axis;
}

AdjustHandle eval_preset_handle(const GuideEnv& env, const HandleCtx& c) {
  // Operands run name, min, max for one axis, the same for the other, then x and y; "-" marks an
  // absent one.
  const auto& ops = c.handle.ops;
  AdjustHandle out;
  out.x = eval_guide_operand(env, ops[6]);
  out.y = eval_guide_operand(env, ops[7]);
  out.polar = c.handle.polar;
  if (!c.handle.polar) {
    out.x_axis = eval_handle_axis(env, c, ops[0], ops[1], ops[2], Coord::x);
    out.y_axis = eval_handle_axis(env, c, ops[3], ops[4], ops[5], Coord::y);
  } else {
    out.x_axis = eval_handle_axis(env, c, ops[0], ops[1], ops[2], Coord::radius);
    if (ops[3] != "-") {
      // This axis is not sampled: base 0 and k 1 make the coordinate the adjust value itself.
      HandleAxis a;
      a.adj = std::string(ops[3]);
      a.base = 0;
      a.k = 1;
      a.min = ops[4] == "-" ? 0.0 : eval_guide_operand(env, ops[4]);
      a.max = ops[5] == "-" ? 21599999.0 : eval_guide_operand(env, ops[5]);
      out.y_axis = std::move(a);
    }
  }
  return out;
}

}  // namespace

std::vector<double> handle_axis_sample_values(double lo, double hi) {
  std::vector<double> out;
  // Room for the 25 values and the current one that eval_handle_axis appends.
  out.reserve(26);
  for (int i = 0; i <= 24; ++i) out.push_back(i * (hi - lo) / 24.0 + lo);
  return out;
}

std::vector<AdjustHandle> preset_handles(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  std::vector<AdjustHandle> out;
  if (def.handles.empty()) return out;
  GuideEnv env = eval_guide_env(def, w, h, adjust);
  out.reserve(def.handles.size());
  for (const auto& hd : def.handles) out.push_back(eval_preset_handle(env, HandleCtx{def, w, h, adjust, hd}));
  return out;
}

std::vector<AdjustHandle> geometry_handles(const Preset& geometry, double w, double h, const AdjustMap& adjust) {
  if (geometry.kind == PresetKind::line || geometry.is_custom()) return {};
  const PresetDef* def = preset_def(geometry.kind);
  if (!def) return {};
  return preset_handles(*def, w, h, adjust);
}

}  // namespace dravo
