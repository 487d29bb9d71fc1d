#pragma once
// Which options make sense for which animation effect and transition kind,
// and the checks of single animations, transitions and bookmark lists built
// on those tables. Each check answers no fault or the first fault's message.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/animation/animation.hpp"
#include "model/clip/media_clip.hpp"
#include "model/transition/transition.hpp"

namespace dravo {

// Exactly six characters, each 0-9, A-F or a-f.
bool is_hex_color6(std::string_view text);

// The class an effect belongs to: appear..bounce entrance or exit,
// pulse..wave emphasis, the six path effects path, the media commands media.
bool effect_allowed_for_class(AnimationEffect effect, AnimationKind kind);
bool effect_takes_direction(AnimationEffect effect, EffectDirection direction);
// wheel, spin, growShrink and transparency take an amount.
bool effect_takes_amount(AnimationEffect effect);
bool effect_amount_allowed(AnimationEffect effect, std::int32_t amount);
// colorPulse, objectColor, lineColor, fillColor, brushColor, fontColor.
bool effect_takes_color(AnimationEffect effect);
// pathLines .. pathCustom.
bool is_path_effect(AnimationEffect effect);

bool transition_takes_direction(TransitionKind kind, EffectDirection direction);
bool transition_takes_option(TransitionKind kind, TransitionOption option);

std::optional<std::string> check_animation(const Animation& animation);
std::optional<std::string> check_transition(const Transition& transition);
// The option in force: the stored one, or the first option of a kind that
// has options.
std::optional<TransitionOption> effective_transition_option(const Transition& transition);
std::optional<std::string> check_bookmarks(std::span<const Bookmark> bookmarks);

// An enumeration value as messages name it: its JSON name with the first
// letter in upper case ("FlyIn", "LeftUp").
std::string effect_display_name(AnimationEffect effect);
std::string class_display_name(AnimationKind kind);
std::string direction_display_name(EffectDirection direction);
std::string transition_display_name(TransitionKind kind);
std::string option_display_name(TransitionOption option);

}  // namespace dravo
