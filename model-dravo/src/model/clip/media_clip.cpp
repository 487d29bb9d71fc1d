#include "model/clip/media_clip.hpp"

namespace dravo {

std::expected<MediaClip, json::JsonError> read_media_clip_json(const json::JsonValue& value) {
  return json::read_json_tree<MediaClip>(value);
}
void write_media_clip_json(const MediaClip& clip, std::string& out) { json::write_json(out, clip); }

std::expected<Bookmark, json::JsonError> read_bookmark_json(const json::JsonValue& value) {
  return json::read_json_tree<Bookmark>(value);
}
void write_bookmark_json(const Bookmark& b, std::string& out) { json::write_json(out, b); }

}  // namespace dravo
