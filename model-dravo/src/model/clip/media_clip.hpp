#pragma once
// Audio and video clips of media shapes and their bookmarks. (Media-table
// entries and inline media take their JSON form from media/media_json.hpp,
// included here.) The reader checks
// only the JSON form: media ids are not looked up, bookmark names need not
// be unique, volumes and trims are not checked against the clip.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "model/enums/motion.hpp"
#include "json/json.hpp"
#include "coremodel/media/media_json.hpp"
#include "coremodel/media/media_store.hpp"

namespace dravo {

// A named point of time in a clip, by which an animation can start.
struct Bookmark {
  std::string name;
  std::uint32_t time_ms = 0;

  friend bool operator==(const Bookmark&, const Bookmark&);
};

inline constexpr std::uint32_t kFullVolume = 100000;

struct MediaClip {
  MediaKind kind = MediaKind::video;
  MediaId media = 0;                  // the media-table entry of the clip
  std::optional<MediaId> poster;      // picture shown while a video is not playing
  MediaStart start = MediaStart::onClick;
  bool loop = false;
  bool hide_when_not_playing = false;
  std::uint32_t volume = kFullVolume;
  bool muted = false;
  bool play_across_slides = false;
  bool rewind = false;
  std::uint32_t trim_start_ms = 0;
  std::uint32_t trim_end_ms = 0;
  std::uint32_t fade_in_ms = 0;
  std::uint32_t fade_out_ms = 0;
  std::vector<Bookmark> bookmarks;    // in the order given

  friend bool operator==(const MediaClip&, const MediaClip&);
};

template <class = void>
constexpr auto json_declaration(json::For<Bookmark>) {
  using json::field;
  return json::compiled_apart(json::record<Bookmark>("Bookmark", field("name", &Bookmark::name), field("timeMs", &Bookmark::time_ms)));
}

// "kind", "media" and "start" are always written; every other member only
// when it differs from its default.
template <class = void>
constexpr auto json_declaration(json::For<MediaClip>) {
  using json::field;
  return json::compiled_apart(json::record<MediaClip>(
      "MediaClip", field("kind", &MediaClip::kind), field("media", &MediaClip::media),
      field("poster", &MediaClip::poster).optional().omit_if_default(),
      field("start", &MediaClip::start).defaulted(),
      field("loop", &MediaClip::loop).defaulted().omit_if_default(),
      field("hideWhenNotPlaying", &MediaClip::hide_when_not_playing).defaulted().omit_if_default(),
      field("volume", &MediaClip::volume).defaulted(kFullVolume).omit_if_default(),
      field("muted", &MediaClip::muted).defaulted().omit_if_default(),
      field("playAcrossSlides", &MediaClip::play_across_slides).defaulted().omit_if_default(),
      field("rewind", &MediaClip::rewind).defaulted().omit_if_default(),
      field("trimStartMs", &MediaClip::trim_start_ms).defaulted().omit_if_default(),
      field("trimEndMs", &MediaClip::trim_end_ms).defaulted().omit_if_default(),
      field("fadeInMs", &MediaClip::fade_in_ms).defaulted().omit_if_default(),
      field("fadeOutMs", &MediaClip::fade_out_ms).defaulted().omit_if_default(),
      field("bookmarks", &MediaClip::bookmarks).defaulted().omit_if_default()));
}

std::expected<MediaClip, json::JsonError> read_media_clip_json(const json::JsonValue& value);
void write_media_clip_json(const MediaClip& clip, std::string& out);
std::expected<Bookmark, json::JsonError> read_bookmark_json(const json::JsonValue& value);
void write_bookmark_json(const Bookmark& b, std::string& out);

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Bookmark);
DRAVO_JSON_EXTERN(dravo::MediaClip);
