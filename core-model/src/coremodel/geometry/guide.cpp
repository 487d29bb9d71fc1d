/*
 * Evaluates a preset's adjusts and guides for one shape size, and operand or formula texts against
 * the result. Definitions are evaluated in compiled form: the adjusts fill the first slots, then
 * guides write theirs in order, reading slots already filled. The by-name environment is copied
 * from those finished slots, so both forms hold the same values.
 */
#include "coremodel/geometry/guide.hpp"

#include <charconv>
#include <cmath>

namespace dravo {
namespace {

// An out-of-range reading: overflow gives infinity, underflow zero.
double out_of_range_value(std::string_view s) {
  bool negative = !s.empty() && s.front() == '-';
  std::size_t e = s.find_first_of("eE");
  bool underflow;
  if (e != std::string_view::npos) {
    underflow = e + 1 < s.size() && s[e + 1] == '-';
  } else {
    // Without an exponent the integer part decides: "0." with hundreds of zeros before its first
    // digit underflows, while hundreds of digits before the point overflow.
    std::string_view int_part = s.substr(negative ? 1 : 0);
    int_part = int_part.substr(0, int_part.find('.'));
    underflow = int_part.find_first_not_of('0') == std::string_view::npos;
  }
  double v = underflow ? 0.0 : HUGE_VAL;
  return negative ? -v : v;
}

GuideEnv build_env(const PresetDef& def, double w, double h, const AdjustMap& adjust, std::string_view over_name,
                   const std::int64_t* over_value) {
  std::optional<CompiledDef> scratch;
  const CompiledDef& c = compiled_form(def, scratch);
  SlotEnv slots = eval_slot_env(c, w, h, adjust, over_name, over_value);
  GuideEnv env{w, h, {}};
  env.values.reserve(c.slot_count());
  std::size_t i = 0;
  // Slots are laid out adjusts first, then guides, so one running index serves both loops. A
  // repeated name keeps its last value. The keys are views, so the name text must outlive the
  // result.
  for (auto name : c.adjust_names) env.values.insert_or_assign(name, slots.slots[i++]);
  for (const auto& g : def.guides) env.values.insert_or_assign(g.name, slots.slots[i++]);
  return env;
}

}  // namespace

std::optional<double> parse_guide_number(std::string_view text) {
  std::string_view s = text;
  // from_chars does not accept a leading plus, so one is stripped; "+-1" must be refused here or
  // it would then read as -1.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
  }
  // from_chars would accept the "nan(...)" form, which the parenthesis test rules out.
  if (s.empty() || s.find('(') != std::string_view::npos) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Tested before the range error because from_chars still moves p past an out-of-range number:
  // "1e999" goes on to become infinity, "1e999x" is refused.
  if (p != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return out_of_range_value(s);
  if (ec != std::errc()) return std::nullopt;
  return v;
}

double eval_guide_operand(const GuideEnv& env, std::string_view op) {
  if (auto it = env.values.find(op); it != env.values.end()) return it->second;
  return compile_free_operand(op).eval(nullptr, env.w, env.h);
}

double eval_guide_formula(const GuideEnv& env, const std::vector<std::string_view>& tokens) {
  if (tokens.empty()) return 0;
  double a[3] = {0, 0, 0};
  // Missing operands stay 0 and those after the third are ignored.
  for (std::size_t i = 1; i < tokens.size() && i <= 3; ++i) a[i - 1] = eval_guide_operand(env, tokens[i]);
  return apply_guide_op(guide_op_from_token(tokens[0]), a[0], a[1], a[2]);
}

const CompiledDef& compiled_form(const PresetDef& def, std::optional<CompiledDef>& scratch) {
  // When the definition has no compiled form, the result refers into scratch, which must then
  // outlive it.
  if (def.compiled) return *def.compiled;
  scratch = compile_preset_def(def);
  return *scratch;
}

namespace {

void set_adjusts(const CompiledDef& def, const AdjustMap& adjust, std::string_view over_name,
                 const std::int64_t* over_value, double* v) {
  for (std::size_t i = 0; i < def.adjust_names.size(); ++i) {
    std::int64_t value = def.adjust_defaults[i];
    std::string_view name = def.adjust_names[i];
    // The override beats the map. Map entries that name no adjust of the definition are never
    // looked up.
    if (over_value && name == over_name) {
      value = *over_value;
    } else if (!adjust.empty()) {
      if (auto it = adjust.find(name); it != adjust.end()) value = it->second;
    }
    v[i] = static_cast<double>(value);
  }
}

double eval_guide(const CompiledDef::Guide& g, const double* v, double w, double h) {
  double x = g.args[0].eval(v, w, h), y = g.args[1].eval(v, w, h), z = g.args[2].eval(v, w, h);
  return apply_guide_op(g.op, x, y, z);
}

}  // namespace

SlotEnv eval_slot_env(const CompiledDef& def, double w, double h, const AdjustMap& adjust,
                      std::string_view over_name, const std::int64_t* over_value) {
  SlotEnv env{&def, w, h, {}};
  // Sized before data() is taken, as later growth would invalidate v. The slots start at 0.
  env.slots.resize(def.slot_count());
  double* v = env.slots.data();
  set_adjusts(def, adjust, over_name, over_value, v);
  std::size_t n = def.adjust_names.size();
  for (const auto& g : def.guides) v[n++] = eval_guide(g, v, w, h);
  return env;
}

SlotEnv eval_slot_env_subset(const CompiledDef& def, double w, double h, const AdjustMap& adjust,
                             std::string_view over_name, const std::int64_t* over_value,
                             const std::vector<std::uint32_t>& guides) {
  SlotEnv env{&def, w, h, {}};
  env.slots.resize(def.slot_count());
  double* v = env.slots.data();
  set_adjusts(def, adjust, over_name, over_value, v);
  std::size_t n = def.adjust_names.size();
  // Each guide keeps its usual slot, since compiled operands refer to slots by position. A
  // dependency left out, or listed later, would be read as 0.
  for (auto i : guides) v[n + i] = eval_guide(def.guides[i], v, w, h);
  return env;
}

GuideEnv eval_guide_env(const PresetDef& def, double w, double h, const AdjustMap& adjust) {
  return build_env(def, w, h, adjust, {}, nullptr);
}

GuideEnv eval_guide_env_with(const PresetDef& def, double w, double h, const AdjustMap& adjust,
                             std::string_view name, std::int64_t value) {
  return build_env(def, w, h, adjust, name, &value);
}

}  // namespace dravo
