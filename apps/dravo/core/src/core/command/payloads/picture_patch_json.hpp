#pragma once
// The JSON form of the picture and media patches: no key required, a short
// array leaving the rest not given. Only a picture's geometry and shadow
// tell null (removed) from absence (kept).

#include <expected>
#include <string>
#include <string_view>

#include "model/choices/picture.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "json/declare.hpp"
#include "json/value.hpp"
#include "model/patch/patches.hpp"

namespace dravo {

template <class = void>
constexpr auto json_declaration(json::For<PicturePatch>) {
  using json::field;
  using P = PicturePatch;
  return json::compiled_apart(json::record<P>(
      "PicturePatch", field("crop", &P::crop).optional().omit_if_default(),
      field("brightness", &P::brightness).optional().omit_if_default(),
      field("contrast", &P::contrast).optional().omit_if_default(),
      field("recolor", &P::recolor).optional().omit_if_default(),
      field("transparency", &P::transparency).optional().omit_if_default(),
      field("geometry", &P::geometry).defaulted().omit_if_default(),
      field("shadow", &P::shadow).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<MediaPatch>) {
  using json::field;
  using P = MediaPatch;
  return json::compiled_apart(json::record<P>(
      "MediaPatch", field("start", &P::start).optional().omit_if_default(),
      field("loop", &P::loop).optional().omit_if_default(),
      field("hideWhenNotPlaying", &P::hide_when_not_playing).optional().omit_if_default(),
      field("volume", &P::volume).optional().omit_if_default(), field("muted", &P::muted).optional().omit_if_default(),
      field("playAcrossSlides", &P::play_across_slides).optional().omit_if_default(),
      field("rewind", &P::rewind).optional().omit_if_default(),
      field("trimStartMs", &P::trim_start_ms).optional().omit_if_default(),
      field("trimEndMs", &P::trim_end_ms).optional().omit_if_default(),
      field("fadeInMs", &P::fade_in_ms).optional().omit_if_default(),
      field("fadeOutMs", &P::fade_out_ms).optional().omit_if_default(),
      field("bookmarks", &P::bookmarks).optional().omit_if_default()));
}

}  // namespace dravo

DRAVO_JSON_EXTERN(dravo::PicturePatch);
DRAVO_JSON_EXTERN(dravo::MediaPatch);

namespace dravo::core {

// One patch from one buffered value, or the message of a failed reading.
std::expected<PicturePatch, std::string> read_picture_patch(const json::JsonValue& value);
std::expected<MediaPatch, std::string> read_media_patch(const json::JsonValue& value);
// From text (parsed whole first), and back to text.
std::expected<PicturePatch, std::string> picture_patch_from_text(std::string_view text);
std::expected<MediaPatch, std::string> media_patch_from_text(std::string_view text);
std::string picture_patch_to_json(const PicturePatch& patch);
std::string media_patch_to_json(const MediaPatch& patch);

}  // namespace dravo::core
