// The codecs of the picture and media patches, compiled here once.
#include "core/command/payloads/picture_patch_json.hpp"

#include "core/command/payloads/patch_json_steps.hpp"
#include "json/compile.hpp"

// Each pairs with a DRAVO_JSON_EXTERN line in the header.
DRAVO_JSON_COMPILE(dravo::PicturePatch);
DRAVO_JSON_COMPILE(dravo::MediaPatch);

namespace dravo::core {

// For a value that is already parsed. A failure gives the reader's message and no half-filled
// patch.
std::expected<PicturePatch, std::string> read_picture_patch(const json::JsonValue& value) {
  return patch_json::read_tree<PicturePatch>(value);
}
std::expected<MediaPatch, std::string> read_media_patch(const json::JsonValue& value) {
  return patch_json::read_tree<MediaPatch>(value);
}
// Parses the text into a tree and then takes the same path as read_picture_patch, so both entries
// accept the same patches.
std::expected<PicturePatch, std::string> picture_patch_from_text(std::string_view text) {
  return patch_json::read_text<PicturePatch>(text);
}
std::expected<MediaPatch, std::string> media_patch_from_text(std::string_view text) {
  return patch_json::read_text<MediaPatch>(text);
}
// Fields not given are left out, so an empty patch is written as {}.
std::string picture_patch_to_json(const PicturePatch& patch) { return patch_json::write(patch); }
std::string media_patch_to_json(const MediaPatch& patch) { return patch_json::write(patch); }

}  // namespace dravo::core
