/*
 * Gives callers plain functions over the JSON codecs of an animation and its option records, so a
 * read returns either the value or a JsonError and a write goes to the caller's string. It also
 * turns "kind" tags into enum values by their position in a name table, and picks the motion path
 * an animation follows.
 */
#include "model/animation/animation.hpp"

#include <array>

#include "json/detail/names.hpp"
#include "json/messages.hpp"
#include "model/motion/motion_path.hpp"

namespace dravo {
namespace {

// The index of the matching name is cast straight to K, so the table must list its names in K's
// declaration order. For example, "untilEndOfSlide" is found at index 2 and becomes
// RepeatKind::untilEndOfSlide.
template <class K, std::size_t N>
std::expected<K, std::string> tag_from_str(std::string_view tag, const std::array<std::string_view, N>& names) {
  const std::size_t idx = json::detail::find_variant(names, tag);
  // An index of N or more means no name matched; casting it would give a value outside the enum.
  if (idx >= N) return std::unexpected(json::msg::unknown_variant(tag, names));
  return static_cast<K>(idx);
}

constexpr std::array<std::string_view, 3> kRepeatTags = {"times", "untilNextClick", "untilEndOfSlide"};
constexpr std::array<std::string_view, 2> kStartOnTags = {"click", "bookmark"};

}  // namespace

std::expected<Animation, json::JsonError> read_animation_json(const json::JsonValue& value) {
  return json::read_json_tree<Animation>(value);
}
void write_animation_json(const Animation& a, std::string& out) { json::write_json(out, a); }

std::expected<TextBuild, json::JsonError> read_text_build_json(const json::JsonValue& value) {
  return json::read_json_tree<TextBuild>(value);
}
void write_text_build_json(const TextBuild& b, std::string& out) { json::write_json(out, b); }

std::expected<Iterate, json::JsonError> read_iterate_json(const json::JsonValue& value) {
  return json::read_json_tree<Iterate>(value);
}
void write_iterate_json(const Iterate& i, std::string& out) { json::write_json(out, i); }

std::expected<Repeat, json::JsonError> read_repeat_json(const json::JsonValue& value) {
  return json::read_json_tree<Repeat>(value);
}
void write_repeat_json(const Repeat& r, std::string& out) { json::write_json(out, r); }

std::expected<StartOn, json::JsonError> read_start_on_json(const json::JsonValue& value) {
  return json::read_json_tree<StartOn>(value);
}
void write_start_on_json(const StartOn& s, std::string& out) { json::write_json(out, s); }

void write_animation_kind_json(AnimationKind k, std::string& out) { json::write_json(out, k); }
void write_animation_effect_json(AnimationEffect e, std::string& out) { json::write_json(out, e); }

std::expected<RepeatKind, std::string> repeat_kind_from_str(std::string_view tag) {
  return tag_from_str<RepeatKind>(tag, kRepeatTags);
}
std::expected<StartOnKind, std::string> start_on_kind_from_str(std::string_view tag) {
  return tag_from_str<StartOnKind>(tag, kStartOnTags);
}

// An animation's own path wins whenever it is set, even to an empty string, and the preset is
// looked up only when it is absent. Either text is copied, so the result does not depend on the
// animation's lifetime.
std::optional<std::string> effective_motion_path(const Animation& a) {
  if (a.path) return *a.path;
  if (auto preset = preset_motion_path(a.effect, a.direction)) return std::string(*preset);
  return std::nullopt;
}

}  // namespace dravo
