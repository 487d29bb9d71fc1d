/*
 * Evaluates the adjust values and guide formulas of a preset shape for a given width and height.
 * The environment is filled with the adjusts first and then with the guides in their listed order,
 * and each formula looks its operands up in what has been filled so far. Unknown operators and
 * operands, and the divisions guarded against a zero divisor, give 0 instead of an error. Angles
 * are in 60000ths of a degree.
 */
#include "geometry/guide.hpp"

#include <charconv>
#include <cmath>

namespace dravo {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

double angle_radians(double sixty_thousandths) { return (sixty_thousandths / 60000.0) * kRadiansPerDegree; }

// An out-of-range reading: overflow gives infinity, underflow zero.
double out_of_range_value(std::string_view s) {
  // The parser reports only that the value is out of range, so the direction is read from the
  // text: "1e-400" gives 0 and "-1e400" gives minus infinity. Without an exponent, an integer part
  // of zeros means underflow.
  bool negative = !s.empty() && s.front() == '-';
  std::size_t e = s.find_first_of("eE");
  bool underflow;
  if (e != std::string_view::npos) {
    underflow = e + 1 < s.size() && s[e + 1] == '-';
  } else {
    std::string_view int_part = s.substr(negative ? 1 : 0);
    int_part = int_part.substr(0, int_part.find('.'));
    underflow = int_part.find_first_not_of('0') == std::string_view::npos;
  }
  double v = underflow ? 0.0 : HUGE_VAL;
  return negative ? -v : v;
}

GuideEnv build_env(const PresetDef& def, double w, double h, const AdjustMap& adjust, std::string_view over_name,
                   const std::int64_t* over_value) {
  GuideEnv env{w, h, {}};
  env.values.reserve(def.adjusts.size() + def.guides.size());
  for (const auto& [name, dflt] : def.adjusts) {
    std::int64_t v = dflt;
    // A single override wins over the adjust map, which wins over the preset's default. An
    // override whose name the preset does not declare has no effect.
    if (over_value && name == over_name) {
      v = *over_value;
    } else if (auto it = adjust.find(name); it != adjust.end()) {
      v = it->second;
    }
    env.values.insert_or_assign(name, static_cast<double>(v));
  }
  // Order matters: a formula sees the adjusts and the guides before it. A name defined only
  // further down is not found yet and falls through to the number and built-in readings.
  for (const auto& g : def.guides) env.values.insert_or_assign(g.name, eval_guide_formula(env, g.tokens));
  return env;
}

}  // namespace

std::optional<double> parse_guide_number(std::string_view text) {
  std::string_view s = text;
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
  }
  // from_chars accepts forms such as "nan(x)", which the parenthesis check keeps out.
  if (s.empty() || s.find('(') != std::string_view::npos) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed, so "12abc" is no number. An out-of-range value still consumes
  // its digits and reaches the next check.
  if (p != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return out_of_range_value(s);
  if (ec != std::errc()) return std::nullopt;
  return v;
}

double eval_guide_operand(const GuideEnv& env, std::string_view op) {
  // Stored names come first, so an adjust or guide called "w" hides the built-in width.
  if (auto it = env.values.find(op); it != env.values.end()) return it->second;
  if (auto n = parse_guide_number(op)) return *n;
  const double w = env.w, h = env.h;
  switch (op.size()) {
    case 1:
      switch (op[0]) {
        case 'w':
        case 'r':
          return w;
        case 'h':
        case 'b':
          return h;
        default:
          return 0;  // l, t and any other single letter
      }
    case 2:
      if (op == "hc") return w * 0.5;
      if (op == "vc") return h * 0.5;
      if (op == "ss") return std::fmin(w, h);
      if (op == "ls") return std::fmax(w, h);
      break;
    case 3:
      if (op == "cd2") return 10800000.0;
      if (op == "cd4") return 5400000.0;
      if (op == "cd8") return 2700000.0;
      break;
    case 4:
      if (op == "3cd4") return 16200000.0;
      if (op == "3cd8") return 8100000.0;
      if (op == "5cd8") return 13500000.0;
      if (op == "7cd8") return 18900000.0;
      break;
    default:
      break;
  }
  // The rest of the name is the divisor: with w = 200 and h = 80, "ssd8" gives 80 / 8 = 10. A rest
  // that is not a number gives 0.
  auto divided = [&](std::size_t prefix, double base) {
    auto n = parse_guide_number(op.substr(prefix));
    return n ? base / *n : 0.0;
  };
  if (op.starts_with("ssd")) return divided(3, std::fmin(w, h));
  if (op.starts_with("wd")) return divided(2, w);
  if (op.starts_with("hd")) return divided(2, h);
  return 0;
}

double eval_guide_formula(const GuideEnv& env, const std::vector<std::string_view>& tokens) {
  if (tokens.empty()) return 0;
  std::string_view op = tokens[0];
  double a[3] = {0, 0, 0};
  // Missing operands stay 0, and those after the third are ignored.
  for (std::size_t i = 1; i < tokens.size() && i <= 3; ++i) a[i - 1] = eval_guide_operand(env, tokens[i]);
  const double x = a[0], y = a[1], z = a[2];
  if (op == "*/") return z == 0 ? 0 : x * y / z;
  if (op == "+-") return (x + y) - z;
  if (op == "+/") return z == 0 ? 0 : (x + y) / z;
  if (op == "?:") return x > 0 ? y : z;
  if (op == "abs") return std::fabs(x);
  if (op == "sqrt") return x > 0 ? std::sqrt(x) : 0;
  if (op == "max") return std::fmax(x, y);
  if (op == "min") return std::fmin(x, y);
  if (op == "val") return x;
  if (op == "mod") return std::sqrt(x * x + y * y + z * z);
  // Limits y to the range x to z, testing the lower bound first: 0, 60000, 50000 gives 50000.
  if (op == "pin") return x > y ? x : (y > z ? z : y);
  // The operands are x then y, the reverse of atan2's own order: 1 and 1 give 45 degrees, about
  // 2700000.
  if (op == "at2") return std::atan2(y, x) * kDegreesPerRadian * 60000.0;
  if (op == "sin") return x * std::sin(angle_radians(y));
  if (op == "cos") return x * std::cos(angle_radians(y));
  if (op == "tan") return x * std::tan(angle_radians(y));
  if (op == "cat2") return x * std::cos(std::atan2(z, y));
  if (op == "sat2") return x * std::sin(std::atan2(z, y));
  return 0;
}

GuideEnv eval_guide_env(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  return build_env(def, w, h, adjust, {}, nullptr);
}

GuideEnv eval_guide_env_with(const PresetDef& def, double w, double h, const AdjustMap& adjust,
                             std::string_view name, std::int64_t value) {
  return build_env(def, w, h, adjust, name, &value);
}

}  // namespace dravo
