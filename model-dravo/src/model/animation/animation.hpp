#pragma once
// One effect of a slide's animation sequence: the shape it animates, the
// effect and its class, when it starts, how long it runs, and the effect's
// options. The reader checks only the JSON form and the ranges of the member
// types; whether an animation fits its slide and effect is checked when an
// edit is applied, the motion path by the motion-path parser.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "model/choices/motion.hpp"
#include "model/enums/motion.hpp"
#include "model/ids/node_id.hpp"
#include "json/json.hpp"
#include "model/transition/enum_names.hpp"

namespace dravo {

using AnimationKind = AnimationClass;

// How the shape's text builds: level 0 as one object, 1 to 5 paragraph by
// paragraph down to that outline level.
struct TextBuild {
  std::uint8_t level = 0;
  bool reverse = false;
  bool animate_background = false;

  friend bool operator==(const TextBuild&, const TextBuild&);
};

// Word by word or letter by letter, the delay between two of them in
// thousandths of a percent of the effect's duration.
struct Iterate {
  IterateUnit unit = IterateUnit::word;
  std::uint32_t delay_pct = 0;

  friend bool operator==(const Iterate&, const Iterate&);
};

struct Animation {
  NodeId id = 0;
  NodeId shape = 0;  // the animated shape (the audio or video shape of a media effect)
  AnimationKind kind = AnimationKind::entrance;
  AnimationEffect effect = AnimationEffect::appear;
  AnimationTrigger trigger = AnimationTrigger::onClick;
  std::uint32_t duration_ms = 0;
  std::uint32_t delay_ms = 0;
  std::optional<EffectDirection> direction;
  std::optional<std::int32_t> amount;  // spokes, degrees or percent, by effect
  std::optional<std::string> color;    // "RRGGBB" of a colour effect
  std::optional<std::string> path;     // motion path text of a path effect
  bool auto_reverse = false;
  std::optional<Repeat> repeat;
  bool rewind = false;
  std::optional<TextBuild> build;
  std::optional<Iterate> iterate;
  std::optional<StartOn> start_on;

  friend bool operator==(const Animation&, const Animation&);
};

template <class = void>
constexpr auto json_declaration(json::For<TextBuild>) {
  using json::field;
  return json::compiled_apart(json::record<TextBuild>("TextBuild", field("level", &TextBuild::level),
                                 field("reverse", &TextBuild::reverse).defaulted().omit_if_default(),
                                 field("animateBackground", &TextBuild::animate_background).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<Iterate>) {
  using json::field;
  return json::compiled_apart(json::record<Iterate>("Iterate", field("unit", &Iterate::unit), field("delayPct", &Iterate::delay_pct)));
}

// "trigger" and "delayMs" are always written; the options only when
// present, the two flags only when true.
template <class = void>
constexpr auto json_declaration(json::For<Animation>) {
  using json::field;
  return json::compiled_apart(json::record<Animation>(
      "Animation", field("id", &Animation::id), field("shape", &Animation::shape), field("kind", &Animation::kind),
      field("effect", &Animation::effect), field("trigger", &Animation::trigger).defaulted(),
      field("durationMs", &Animation::duration_ms), field("delayMs", &Animation::delay_ms).defaulted(),
      field("direction", &Animation::direction).optional().omit_if_default(),
      field("amount", &Animation::amount).optional().omit_if_default(),
      field("color", &Animation::color).optional().omit_if_default(),
      field("path", &Animation::path).optional().omit_if_default(),
      field("autoReverse", &Animation::auto_reverse).defaulted().omit_if_default(),
      field("repeat", &Animation::repeat).optional().omit_if_default(),
      field("rewind", &Animation::rewind).defaulted().omit_if_default(),
      field("build", &Animation::build).optional().omit_if_default(),
      field("iterate", &Animation::iterate).optional().omit_if_default(),
      field("startOn", &Animation::start_on).optional().omit_if_default()));
}

std::expected<Animation, json::JsonError> read_animation_json(const json::JsonValue& value);
void write_animation_json(const Animation& a, std::string& out);
std::expected<TextBuild, json::JsonError> read_text_build_json(const json::JsonValue& value);
void write_text_build_json(const TextBuild& b, std::string& out);
std::expected<Iterate, json::JsonError> read_iterate_json(const json::JsonValue& value);
void write_iterate_json(const Iterate& i, std::string& out);
std::expected<Repeat, json::JsonError> read_repeat_json(const json::JsonValue& value);
void write_repeat_json(const Repeat& r, std::string& out);
std::expected<StartOn, json::JsonError> read_start_on_json(const json::JsonValue& value);
void write_start_on_json(const StartOn& s, std::string& out);

inline std::expected<AnimationKind, std::string> animation_kind_from_str(std::string_view name) {
  return enum_from_name<AnimationKind>(name);
}
inline std::expected<AnimationEffect, std::string> animation_effect_from_str(std::string_view name) {
  return enum_from_name<AnimationEffect>(name);
}
inline std::expected<AnimationTrigger, std::string> animation_trigger_from_str(std::string_view name) {
  return enum_from_name<AnimationTrigger>(name);
}
inline std::expected<IterateUnit, std::string> iterate_unit_from_str(std::string_view name) {
  return enum_from_name<IterateUnit>(name);
}
void write_animation_kind_json(AnimationKind k, std::string& out);
void write_animation_effect_json(AnimationEffect e, std::string& out);

// The variants of Repeat and StartOn by their "kind" tag, in variant order.
enum class RepeatKind : std::uint8_t { times, untilNextClick, untilEndOfSlide };
enum class StartOnKind : std::uint8_t { click, bookmark };
std::expected<RepeatKind, std::string> repeat_kind_from_str(std::string_view tag);
std::expected<StartOnKind, std::string> start_on_kind_from_str(std::string_view tag);

// The path a path effect follows: the animation's own path text when it has
// one, else the preset path of its effect and direction (none for effects
// without one).
std::optional<std::string> effective_motion_path(const Animation& a);

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::TextBuild);
DRAVO_JSON_EXTERN(dravo::Iterate);
DRAVO_JSON_EXTERN(dravo::Animation);
