/*
 * Plain functions over the json templates for a transition and its sound: each forwards its
 * argument directly, and the readers hand back the value or the codec's error.
 */
#include "model/transition/transition.hpp"

namespace dravo {

std::expected<Transition, json::JsonError> read_transition_json(const json::JsonValue& value) {
  return json::read_json_tree<Transition>(value);
}

void write_transition_json(const Transition& t, std::string& out) { json::write_json(out, t); }

std::expected<TransitionSound, json::JsonError> read_transition_sound_json(const json::JsonValue& value) {
  return json::read_json_tree<TransitionSound>(value);
}

void write_transition_sound_json(const TransitionSound& s, std::string& out) { json::write_json(out, s); }

}  // namespace dravo
