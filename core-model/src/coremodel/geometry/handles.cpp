/*
 * Computes where a preset's adjust handles sit and how each adjust moves them. One full evaluation
 * gives the current positions; each sampled axis then re-evaluates the position guides at up to 26
 * adjust values and fits a line beside the current one. An angle axis skips sampling, because its
 * coordinate is the adjust value itself.
 */
#include "coremodel/geometry/handles.hpp"

#include <algorithm>
#include <cmath>

#include "coremodel/geometry/rounding.hpp"

namespace dravo {
namespace {

enum class Coord { x, y, radius };

// Bundles references for one handle, valid only while preset_handles runs. Operands 0 to 2 are the
// first axis's adjust, minimum and maximum, 3 to 5 the second's, and 6 and 7 the position. The
// texts in handle.ops are still needed for names and for "-".
struct HandleCtx {
  const CompiledDef& def;
  double w, h;
  const AdjustMap& adjust;
  const PresetDef::Handle& handle;
  const std::array<Operand, 8>& ops;  // the handle's operands, resolved
  const std::vector<std::uint32_t>& position_guides;
};

double coordinate(const SlotEnv& env, const HandleCtx& c, Coord which) {
  double x = env(c.ops[6]);
  double y = env(c.ops[7]);
  switch (which) {
    case Coord::x:
      return x;
    case Coord::y:
      return y;
    case Coord::radius:
      break;
  }
  // Distance from the frame centre: in a 200 × 200 frame, (50, 100) gives 50.
  double dx = x - c.w / 2, dy = y - c.h / 2;
  return std::sqrt(dx * dx + dy * dy);
}

// Evaluates the handle's coordinate with each value for the adjust `name`.
std::vector<std::pair<double, double>> sample_handle_positions(const HandleCtx& c, std::string_view name,
                                                               const std::vector<double>& values, Coord which) {
  std::vector<std::pair<double, double>> out;
  out.reserve(values.size());
  for (double v : values) {
    std::int64_t rounded = round_saturating<std::int64_t>(v);
    // Only the guides behind the position are evaluated, so this environment serves operands 6 and
    // 7 and must not be used for the range operands.
    SlotEnv env = eval_slot_env_subset(c.def, c.w, c.h, c.adjust, name, &rounded, c.position_guides);
    out.emplace_back(v, coordinate(env, c, which));
  }
  return out;
}

// The axis of the adjust named by operand `first` (then min, max).
std::optional<HandleAxis> eval_handle_axis(const SlotEnv& env, const HandleCtx& c, std::size_t first, Coord which) {
  std::string_view name = c.handle.ops[first];
  std::string_view min_text = c.handle.ops[first + 1], max_text = c.handle.ops[first + 2];
  if (name == "-") return std::nullopt;
  double lower = min_text == "-" ? -2000000000.0 : env(c.ops[first + 1]);
  double upper = max_text == "-" ? 2000000000.0 : env(c.ops[first + 2]);
  // Orders swapped bounds; fmin and fmax also pass over a NaN bound when the other is a number.
  double mn = std::fmin(lower, upper), mx = std::fmax(lower, upper);
  double lo = std::fmax(mn, -200000.0);
  // Keeps hi from falling below lo: a range of 300000 to 400000 gives 300000 for both, so the even
  // samples coincide.
  double hi = std::fmax(std::fmin(mx, 200000.0), lo);

  // Limited to the adjust's own range, not to lo and hi, so with an open range a current value of
  // 500000 is still sampled.
  double current = std::fmax(mn, std::fmin(env(c.ops[first]), mx));
  std::vector<double> candidates = handle_axis_sample_values(lo, hi);
  candidates.push_back(current);
  // Ascending; a NaN (only from a degenerate range) sorts last.
  std::sort(candidates.begin(), candidates.end(),
            [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
  std::vector<double> kept;
  kept.reserve(candidates.size());
  // Drops values closer than 0.5 to the last one kept. The negated test lets a NaN through, since
  // comparisons with it are false.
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
    // The current value was either kept or dropped for a neighbour within 0.5, so a match exists
    // unless it is NaN, when the first sample is used.
    for (std::size_t j = 0; j < s.size(); ++j)
      if (std::fabs(s[j].first - current) < 0.5) {
        i = j;
        break;
      }
    // Pairs the sample with the next one, or the previous one at the end. A lone sample pairs with
    // itself, giving slope 0 and its coordinate as base.
    std::size_t a = i, b = i;
    if (i + 1 < s.size()) b = i + 1;
    else if (i > 0) a = i - 1;
    auto [s1, c1] = s[a];
    auto [s2, c2] = s[b];
    axis.k = std::fabs(s2 - s1) > 1e-9 ? (c2 - c1) / (s2 - s1) : 0.0;
    axis.base = c1 - s1 * axis.k;
  }
  return axis;
}

AdjustHandle eval_preset_handle(const SlotEnv& env, const HandleCtx& c) {
  const auto& ops = c.handle.ops;
  AdjustHandle out;
  out.x = env(c.ops[6]);
  out.y = env(c.ops[7]);
  out.polar = c.handle.polar;
  if (!c.handle.polar) {
    out.x_axis = eval_handle_axis(env, c, 0, Coord::x);
    out.y_axis = eval_handle_axis(env, c, 3, Coord::y);
  } else {
    out.x_axis = eval_handle_axis(env, c, 0, Coord::radius);
    if (ops[3] != "-") {
      HandleAxis a;
      a.adj = std::string(ops[3]);
      a.base = 0;
      a.k = 1;
      a.min = ops[4] == "-" ? 0.0 : env(c.ops[4]);
      // One unit short of a full turn, 360 × 60000 = 21600000.
      a.max = ops[5] == "-" ? 21599999.0 : env(c.ops[5]);
      out.y_axis = std::move(a);
    }
  }
  return out;
}

}  // namespace

std::vector<double> handle_axis_sample_values(double lo, double hi) {
  std::vector<double> out;
  // One place more than the 25 values, for the current value the axis code appends.
  out.reserve(26);
  for (int i = 0; i <= 24; ++i) out.push_back(i * (hi - lo) / 24.0 + lo);
  return out;
}

std::vector<AdjustHandle> preset_handles(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  std::vector<AdjustHandle> out;
  if (def.handles.empty()) return out;
  std::optional<CompiledDef> scratch;
  const CompiledDef& c = compiled_form(def, scratch);
  SlotEnv env = eval_slot_env(c, w, h, adjust);
  out.reserve(def.handles.size());
  // The definition's handles, the compiled handles and the position guide lists are matched by
  // index.
  for (std::size_t i = 0; i < def.handles.size(); ++i)
    out.push_back(eval_preset_handle(env, HandleCtx{c, w, h, adjust, def.handles[i], c.handles[i], c.handle_position_guides[i]}));
  return out;
}

std::vector<AdjustHandle> geometry_handles(const Preset& geometry, double w, double h, const AdjustMap& adjust) {
  if (geometry.kind == PresetKind::line || geometry.is_custom()) return {};
  const PresetDef* def = preset_def(geometry.kind);
  if (!def) return {};
  return preset_handles(*def, w, h, adjust);
}

}  // namespace dravo
