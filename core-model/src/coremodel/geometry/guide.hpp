#pragma once
// Guide formulas: the environment of named values (adjusts, then guides) built
// for one shape of a given size, and the value of an operand text in it.
// Plain 64-bit floating-point arithmetic throughout, nothing rounded between
// steps; angles in 60,000ths of a degree.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "coremodel/geometry/presets/preset_table.hpp"

namespace dravo {

// A shape's adjust values by name (the "adjust" of an auto shape).
using AdjustMap = std::map<std::string, std::int64_t, std::less<>>;

struct GuideEnv {
  double w = 0;
  double h = 0;
  std::unordered_map<std::string_view, double> values;
};

// Builds the environment: the preset's adjusts (the map's value where it has
// one, else the default), then each guide in order, each seeing those before.
GuideEnv eval_guide_env(const PresetDef& def, double w, double h, const AdjustMap& adjust);

// Like eval_guide_env with the adjust `name` set to `value` (as if `adjust`
// held that entry), without copying the map.
GuideEnv eval_guide_env_with(const PresetDef& def, double w, double h, const AdjustMap& adjust,
                             std::string_view name, std::int64_t value);

// The value of an operand: a name in the environment, else a decimal number,
// else a built-in name (w, h, hc, ss, cd4, wd2, ...), else 0.
double eval_guide_operand(const GuideEnv& env, std::string_view operand);

// Applies one formula (operator token then operand texts) in an environment.
// Unknown operators, missing operands and zero divisors give 0.
double eval_guide_formula(const GuideEnv& env, const std::vector<std::string_view>& tokens);

// The environment in resolved form: one value per adjust and guide of a
// compiled definition (see presets/compiled.hpp). This is what evaluation
// uses; GuideEnv is the same values by name.
struct SlotEnv {
  const CompiledDef* def = nullptr;
  double w = 0;
  double h = 0;
  std::vector<double> slots;

  double operator()(const Operand& o) const { return o.eval(slots.data(), w, h); }
};

// Builds the resolved environment; with `over_value`, the adjust `over_name`
// takes that value as if the adjust map held it.
SlotEnv eval_slot_env(const CompiledDef& def, double w, double h, const AdjustMap& adjust,
                      std::string_view over_name = {}, const std::int64_t* over_value = nullptr);

// Like eval_slot_env, evaluating only the listed guides (ascending, closed
// under dependency); the other guide slots are left 0.
SlotEnv eval_slot_env_subset(const CompiledDef& def, double w, double h, const AdjustMap& adjust,
                             std::string_view over_name, const std::int64_t* over_value,
                             const std::vector<std::uint32_t>& guides);

// The definition's compiled form: its own, or one compiled into `scratch`.
const CompiledDef& compiled_form(const PresetDef& def, std::optional<CompiledDef>& scratch);

// A decimal number in the standard text form (optional sign, digits,
// fraction, exponent, or inf / infinity / nan in any case); the whole text
// must be the number.
std::optional<double> parse_guide_number(std::string_view text);

}  // namespace dravo
