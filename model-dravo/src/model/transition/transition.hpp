#pragma once
// A slide's transition: the effect that brings the slide in, its duration,
// how the show moves on, and an optional sound. The reader checks only the
// JSON form; whether a direction or option suits the kind is checked when an
// edit is applied.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "model/choices/motion.hpp"
#include "model/enums/motion.hpp"
#include "json/json.hpp"
#include "model/transition/enum_names.hpp"

namespace dravo {

using TransitionOption = EffectOption;

struct Transition {
  TransitionKind kind = TransitionKind::none;
  std::optional<EffectDirection> direction;
  std::optional<TransitionOption> option;
  std::uint32_t duration_ms = 0;
  bool advance_on_click = true;
  std::optional<std::uint32_t> advance_after_ms;  // none: no automatic advance
  std::optional<TransitionSound> sound;           // none: no sound action

  friend bool operator==(const Transition&, const Transition&);
};

// {"kind", "direction"?, "option"?, "durationMs", "advanceOnClick",
// "advanceAfterMs"?, "sound"?}: absent optional members are left out, the
// click flag is always written. Read from an object or an array of the seven
// values in this order.
template <class = void>
constexpr auto json_declaration(json::For<Transition>) {
  using json::field;
  return json::compiled_apart(json::record<Transition>(
      "Transition", field("kind", &Transition::kind),
      field("direction", &Transition::direction).optional().omit_if_default(),
      field("option", &Transition::option).optional().omit_if_default(),
      field("durationMs", &Transition::duration_ms),
      field("advanceOnClick", &Transition::advance_on_click).defaulted(true),
      field("advanceAfterMs", &Transition::advance_after_ms).optional().omit_if_default(),
      field("sound", &Transition::sound).optional().omit_if_default()));
}

std::expected<Transition, json::JsonError> read_transition_json(const json::JsonValue& value);
void write_transition_json(const Transition& t, std::string& out);
std::expected<TransitionSound, json::JsonError> read_transition_sound_json(const json::JsonValue& value);
void write_transition_sound_json(const TransitionSound& s, std::string& out);

inline std::expected<TransitionKind, std::string> transition_kind_from_str(std::string_view name) {
  return enum_from_name<TransitionKind>(name);
}
inline std::expected<TransitionOption, std::string> transition_option_from_str(std::string_view name) {
  return enum_from_name<TransitionOption>(name);
}
inline std::expected<EffectDirection, std::string> effect_direction_from_str(std::string_view name) {
  return enum_from_name<EffectDirection>(name);
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Transition);
