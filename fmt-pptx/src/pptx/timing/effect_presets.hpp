#pragma once
// The vocabulary of animation effects in PresentationML, shared by the
// timing tree writer and reader: presetClass by kind, presetID and
// presetSubtype by effect and direction, the behaviour elements written
// under each effect node, and what the reader takes back from them.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/animation/animation.hpp"
#include "ooxml/xml/element.hpp"
#include "ooxml/xml/writer.hpp"

namespace dravo::pptx {

// What one effect node animates.
struct StepTarget {
  enum class Kind : std::uint8_t { shape, paragraph, background };
  std::uint32_t spid = 0;
  Kind kind = Kind::shape;
  std::uint32_t paragraph = 0;  // 0-based index, for Kind::paragraph
};

// p:tgtEl aimed at the target: the shape, one paragraph (p:txEl/p:pRg) or
// its background (p:bg).
void write_target_element(ooxml::XmlWriter& w, const StepTarget& target);

std::string_view preset_class_name(AnimationKind kind);
std::optional<AnimationKind> kind_from_preset_class(std::string_view name);

struct PresetNumbers {
  std::uint32_t id = 0;
  std::string_view preset_class;
  std::int64_t subtype = 0;
};
// presetID, presetClass and presetSubtype of the effect node.
PresetNumbers preset_numbers(const Animation& a);

// The allowed directions of an effect in the order the reader tries them,
// and its default; both empty for effects without a direction.
std::span<const EffectDirection> effect_directions(AnimationEffect effect);
std::optional<EffectDirection> effect_default_direction(AnimationEffect effect);
std::int64_t direction_subtype(EffectDirection d);

// The behaviour elements of the effect under its p:childTnLst, every p:cTn
// numbered from `next_id` on.
void write_effect_behaviours(ooxml::XmlWriter& w, const Animation& a, const StepTarget& target,
                             std::uint32_t& next_id);

// An effect node's class and presetID as the model's kind and effect.
struct PresetEffect {
  AnimationKind kind = AnimationKind::entrance;
  AnimationEffect effect = AnimationEffect::appear;
  std::optional<EffectDirection> direction;  // fixed by the presetID
};
enum class PresetFault : std::uint8_t { unknownClass, unknownEffect };
std::expected<PresetEffect, PresetFault> read_preset_effect(std::string_view preset_class,
                                                            std::optional<std::string_view> preset_id);

// The duration of an effect whose behaviours carry none.
std::uint32_t effect_read_duration(AnimationEffect effect);

// Direction, amount, colour and motion path of an effect node `ctn` (its
// p:cTn) into `a`, whose kind and effect are set; the direction fixed by the
// presetID is passed in. False when a motion path does not parse.
bool read_effect_options(const ooxml::XmlElement& ctn, std::optional<EffectDirection> preset_direction, Animation& a);

}  // namespace dravo::pptx
