// The codecs of the transition and animation commands' payloads and of the
// animation patch, compiled here once.
#include "core/command/payloads/animation_commands.hpp"

#include "core/command/payloads/patch_json_steps.hpp"
#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"

// These lines match the DRAVO_JSON_EXTERN lines of the header record for record, so a new payload
// needs its line in both.
DRAVO_JSON_COMPILE(dravo::AnimationPatch);
DRAVO_JSON_COMPILE(dravo::core::SetTransition);
DRAVO_JSON_COMPILE(dravo::core::ApplyTransitionToAll);
DRAVO_JSON_COMPILE(dravo::core::SetTransitionSound);
DRAVO_JSON_COMPILE(dravo::core::AddAnimation);
DRAVO_JSON_COMPILE(dravo::core::UpdateAnimation);
DRAVO_JSON_COMPILE(dravo::core::RemoveAnimation);
DRAVO_JSON_COMPILE(dravo::core::ReorderAnimation);
DRAVO_JSON_COMPILE(dravo::core::SetAnimationOrder);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::SetTransition);
// The bodies of PayloadCodec stand in payload_compile.hpp, out of sight of units that include only
// payload_codec.hpp. Without its line here, a payload's read_object, read_array and write_members
// would be missing at link time. AnimationPatch has no such line because it is no command kind,
// only a member of UpdateAnimation.
DRAVO_CORE_PAYLOAD(dravo::core::ApplyTransitionToAll);
DRAVO_CORE_PAYLOAD(dravo::core::SetTransitionSound);
DRAVO_CORE_PAYLOAD(dravo::core::AddAnimation);
DRAVO_CORE_PAYLOAD(dravo::core::UpdateAnimation);
DRAVO_CORE_PAYLOAD(dravo::core::RemoveAnimation);
DRAVO_CORE_PAYLOAD(dravo::core::ReorderAnimation);
DRAVO_CORE_PAYLOAD(dravo::core::SetAnimationOrder);

namespace dravo::core {

// The value is parsed already, so a failure here concerns its shape or contents, not the JSON
// syntax.
std::expected<AnimationPatch, std::string> read_animation_patch(const json::JsonValue& value) {
  return patch_json::read_tree<AnimationPatch>(value);
}
std::expected<AnimationPatch, std::string> animation_patch_from_text(std::string_view text) {
  return patch_json::read_text<AnimationPatch>(text);
}
std::string animation_patch_to_json(const AnimationPatch& patch) { return patch_json::write(patch); }

}  // namespace dravo::core
