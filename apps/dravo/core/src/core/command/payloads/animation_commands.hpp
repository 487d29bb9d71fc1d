/*
 * Holds eight payload records as plain data with memberwise equality, each tied to its JSON keys
 * by a json_declaration. The command codec walks that field list both ways: reading fills a record
 * from an object's members or from the array elements after the tag, and writing puts the members
 * out again. AnimationPatch, a model type, gets its declaration here as well, because
 * UpdateAnimation carries one and the patch functions at the end read and write it on its own.
 */
#pragma once
// Payloads of the commands that set slide transitions and edit a slide's
// animation sequence, and the JSON form of the animation patch: settable
// members take null as absence, clearable ones as "remove".

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/animation/animation.hpp"
#include "base/indirect.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "json/value.hpp"
#include "model/patch/patches.hpp"
#include "model/transition/transition.hpp"

namespace dravo {

// This stands in dravo, the namespace of AnimationPatch, where argument-dependent lookup through
// json::For finds it; in dravo::core it would not be found that way. As a template, it is
// instantiated only in units that use it.
template <class = void>
constexpr auto json_declaration(json::For<AnimationPatch>) {
  using json::field;
  using P = AnimationPatch;
  // The settable members are marked optional and the clearable ones defaulted, so a null
  // durationMs leaves the duration alone while a null color removes the color. Each field is
  // omitted at its default, so a patch that changes nothing is written without keys. A new member
  // must take the marking that fits its meaning of null.
  return json::compiled_apart(json::record<P>(
      "AnimationPatch", field("kind", &P::kind).optional().omit_if_default(),
      field("effect", &P::effect).optional().omit_if_default(),
      field("trigger", &P::trigger).optional().omit_if_default(),
      field("durationMs", &P::duration_ms).optional().omit_if_default(),
      field("delayMs", &P::delay_ms).optional().omit_if_default(),
      field("direction", &P::direction).defaulted().omit_if_default(),
      field("amount", &P::amount).defaulted().omit_if_default(),
      field("color", &P::color).defaulted().omit_if_default(), field("path", &P::path).defaulted().omit_if_default(),
      field("autoReverse", &P::auto_reverse).optional().omit_if_default(),
      field("repeat", &P::repeat).defaulted().omit_if_default(),
      field("rewind", &P::rewind).optional().omit_if_default(), field("build", &P::build).defaulted().omit_if_default(),
      field("iterate", &P::iterate).defaulted().omit_if_default(),
      field("startOn", &P::start_on).defaulted().omit_if_default()));
}

}  // namespace dravo

DRAVO_JSON_EXTERN(dravo::AnimationPatch);

namespace dravo::core {

// One transition for all the listed slides.
struct SetTransition {
  std::vector<std::uint64_t> slides;
  std::optional<Transition> transition;  // none: no transition
  friend bool operator==(const SetTransition&, const SetTransition&) = default;
};

struct ApplyTransitionToAll {
  std::uint64_t from = 0;
  friend bool operator==(const ApplyTransitionToAll&, const ApplyTransitionToAll&) = default;
};

struct SetTransitionSound {
  // Equality compares the list in order, so the same slides listed differently make unequal
  // commands.
  std::vector<std::uint64_t> slides;
  // The type and the bytes are separate optionals: the record can hold either one without the
  // other.
  std::optional<std::string> content_type;
  std::optional<std::string> bytes_base64;
  bool stop_previous = false;
  bool loop = false;
  friend bool operator==(const SetTransitionSound&, const SetTransitionSound&) = default;
};

struct AddAnimation {
  std::uint64_t slide = 0;
  Indirect<Animation> animation;
  // Signed, unlike the other ids here, to leave room for the temporary ones.
  std::int64_t new_id = 0;             // negative: a temporary id
  std::optional<std::uint32_t> index;  // none: at the end
  friend bool operator==(const AddAnimation&, const AddAnimation&) = default;
};

// Names the animation by its id alone, with no slide beside it, as RemoveAnimation and
// ReorderAnimation do.
struct UpdateAnimation {
  std::uint64_t id = 0;
  Indirect<AnimationPatch> patch;
  friend bool operator==(const UpdateAnimation&, const UpdateAnimation&) = default;
};

struct RemoveAnimation {
  std::uint64_t id = 0;
  friend bool operator==(const RemoveAnimation&, const RemoveAnimation&) = default;
};

struct ReorderAnimation {
  std::uint64_t id = 0;
  // Required when read, unlike the index of AddAnimation, which may be left out.
  std::uint32_t index = 0;
  friend bool operator==(const ReorderAnimation&, const ReorderAnimation&) = default;
};

struct SetAnimationOrder {
  std::uint64_t slide = 0;
  // The sequence is the payload's meaning: orders 3, 1 and 1, 3 compare unequal.
  std::vector<std::uint64_t> order;
  friend bool operator==(const SetAnimationOrder&, const SetAnimationOrder&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<SetTransition>) {
  using json::field;
  using P = SetTransition;
  // The transition may be missing when read, but it has no omit_if_default, so a command that
  // removes transitions still writes its key.
  return json::compiled_apart(json::record<P>("SetTransition", field("slides", &P::slides),
                                              field("transition", &P::transition).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<ApplyTransitionToAll>) {
  return json::compiled_apart(
      json::record<ApplyTransitionToAll>("ApplyTransitionToAll", json::field("from", &ApplyTransitionToAll::from)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetTransitionSound>) {
  using json::field;
  using P = SetTransitionSound;
  // Missing flags read as false, yet both are written even when false. The type and the bytes are
  // left out when they hold nothing.
  return json::compiled_apart(json::record<P>(
      "SetTransitionSound", field("slides", &P::slides),
      field("contentType", &P::content_type).optional().omit_if_default(),
      field("bytesBase64", &P::bytes_base64).optional().omit_if_default(),
      field("stopPrevious", &P::stop_previous).defaulted(), field("loop", &P::loop).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<AddAnimation>) {
  using json::field;
  using P = AddAnimation;
  // The field order is also the order of the array form: slide, animation, newId, index. Inserting
  // or swapping fields changes what existing arrays mean, while the object form goes by key.
  return json::compiled_apart(json::record<P>("AddAnimation", field("slide", &P::slide),
                                              field("animation", &P::animation), field("newId", &P::new_id),
                                              field("index", &P::index).optional().omit_if_default()));
}
template <class = void>
constexpr auto json_declaration(json::For<UpdateAnimation>) {
  using json::field;
  using P = UpdateAnimation;
  return json::compiled_apart(json::record<P>("UpdateAnimation", field("id", &P::id), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<RemoveAnimation>) {
  return json::compiled_apart(json::record<RemoveAnimation>("RemoveAnimation", json::field("id", &RemoveAnimation::id)));
}
template <class = void>
constexpr auto json_declaration(json::For<ReorderAnimation>) {
  using json::field;
  using P = ReorderAnimation;
  // ["reorderAnimation", 7, 2] and {"type": "reorderAnimation", "id": 7, "index": 2} both give id
  // 7 and index 2, as array reading starts at element 1, after the tag.
  return json::compiled_apart(json::record<P>("ReorderAnimation", field("id", &P::id), field("index", &P::index)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetAnimationOrder>) {
  using json::field;
  using P = SetAnimationOrder;
  return json::compiled_apart(
      json::record<P>("SetAnimationOrder", field("slide", &P::slide), field("order", &P::order)));
}

// One patch from one buffered value, or the message of a failed reading.
std::expected<AnimationPatch, std::string> read_animation_patch(const json::JsonValue& value);
// From text (parsed whole first), and back to text.
std::expected<AnimationPatch, std::string> animation_patch_from_text(std::string_view text);
// Members at their defaults are left out of the text, as the declaration above marks them.
std::string animation_patch_to_json(const AnimationPatch& patch);

}  // namespace dravo::core

// These follow the declarations they rely on, and each has its DRAVO_JSON_COMPILE line in
// animation_commands.cpp.
DRAVO_JSON_EXTERN(dravo::core::SetTransition);
DRAVO_JSON_EXTERN(dravo::core::ApplyTransitionToAll);
DRAVO_JSON_EXTERN(dravo::core::SetTransitionSound);
DRAVO_JSON_EXTERN(dravo::core::AddAnimation);
DRAVO_JSON_EXTERN(dravo::core::UpdateAnimation);
DRAVO_JSON_EXTERN(dravo::core::RemoveAnimation);
DRAVO_JSON_EXTERN(dravo::core::ReorderAnimation);
DRAVO_JSON_EXTERN(dravo::core::SetAnimationOrder);
